#include "SimApp.h"

#include "CliError.h"
#include "Clock.h"
#include "CsvHistoryWriter.h"
#include "GuiSession.h"
#include "OptionParser.h"
#include "OutputFile.h"
#include "ProgressBar.h"
#include "RunPlots.h"
#include "SceneImage.h"
#include "SimulationRun.h"
#include "StateJson.h"
#include "SummaryCsv.h"
#include "SummaryPlot.h"
#include "SweepPlan.h"
#include "SweepRunner.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

namespace pelloria {

int SimApp::Run(const std::vector<std::string>& args)
{
    try {
        const CliOptions options = OptionParser::Parse(args);
        if (options.Help) {
            Out << OptionParser::Usage() << std::flush;
            return 0;
        }
        if (options.Version) {
            Out << "pelloria-sim " << PELLORIA_VERSION << "\n" << std::flush;
            return 0;
        }
        const RunConfig base = BaseConfig(options);
        if (options.Sweeps.empty()) {
            RunSingle(options, base);
        } else {
            RunSweep(options, base);
        }
        return 0;
    } catch (const CliError& error) {
        Err << "pelloria-sim: " << error.what() << "\n" << std::flush;
        return EXIT_BAD_INPUT;
    } catch (const std::exception& error) {
        Err << "pelloria-sim: " << error.what() << "\n" << std::flush;
        return 1;
    }
}

RunConfig SimApp::BaseConfig(const CliOptions& options) const
{
    RunConfig config;
    config.Steps = options.Steps.value_or(config.Steps);
    config.FrameSize = options.FrameSize;
    config.Settings = options.Settings;
    config.ClockStart = options.ClockStart.value_or(WallClock().SecondsSinceEpoch());
    return config;
}

void SimApp::AnnounceClockStart(const CliOptions& options, const RunConfig& config) const
{
    if (!options.ClockStart) {
        Err << "pelloria-sim: clock start " << config.ClockStart << " (repeat with --clock-start "
            << config.ClockStart << ")\n"
            << std::flush;
    }
}

bool SimApp::ShowProgress(const CliOptions& options) const
{
    switch (options.Progress) {
    case ProgressMode::On:
        return true;
    case ProgressMode::Off:
        return false;
    default:
        return ErrIsTerminal;
    }
}

void SimApp::RunSingle(const CliOptions& options, const RunConfig& config)
{
    std::unique_ptr<OutputFile> csv;
    std::unique_ptr<OutputFile> state;
    std::unique_ptr<OutputFile> png;
    if (options.CsvPath) {
        csv = std::make_unique<OutputFile>("--csv", *options.CsvPath, &Out);
        csv->Open();
    }
    if (options.StatePath) {
        state = std::make_unique<OutputFile>("--state", *options.StatePath);
        state->Open();
    }
    std::unique_ptr<RunPlots> plots;
    if (RunPlots::Wanted(options)) {
        plots = std::make_unique<RunPlots>(options, config);
    }
    std::unique_ptr<GuiSession> gui;
    if (options.PngPath || plots) {
        gui = std::make_unique<GuiSession>(plots != nullptr);
    }
    std::unique_ptr<SceneImage> image;
    if (options.PngPath) {
        png = std::make_unique<OutputFile>("--png", *options.PngPath);
        png->Open();
        image = std::make_unique<SceneImage>(config.FrameSize.value_or(FRAME_MID));
    }

    AnnounceClockStart(options, config);

    std::unique_ptr<CsvHistoryWriter> history;
    std::vector<RunObserver*> observers;
    if (csv) {
        history = std::make_unique<CsvHistoryWriter>(*csv);
        observers.push_back(history.get());
    }
    if (plots) {
        observers.push_back(&plots->Recorder());
    }
    std::unique_ptr<ProgressBar> bar;
    SimulationRun::ProgressCallback progress;
    if (ShowProgress(options)) {
        bar = std::make_unique<ProgressBar>(Err, config.Steps, "steps");
        progress = [&bar](std::int64_t done) { bar->Update(done); };
    }

    SimulationRun run(config);
    run.Run(observers, image ? &image->Surface() : nullptr, progress);
    if (bar) {
        bar->Finish();
    }

    if (state) {
        state->Write(StateJson::Write(run.World()));
    }
    if (png) {
        png->Write(image->Png());
    }
    if (plots) {
        plots->Write();
    }
    for (OutputFile* output : {csv.get(), state.get(), png.get()}) {
        if (output != nullptr) {
            output->Commit();
        }
    }
    if (plots) {
        plots->Commit();
    }
}

void SimApp::RunSweep(const CliOptions& options, const RunConfig& base)
{
    const SweepPlan plan(options.Sweeps, options.Runs.value_or(1), base);
    OutputFile summary("--summary", *options.SummaryPath);
    summary.Open();
    std::unique_ptr<SummaryPlot> chart;
    std::unique_ptr<GuiSession> gui;
    if (options.SummaryPlotPath) {
        chart = std::make_unique<SummaryPlot>(options);
        gui = std::make_unique<GuiSession>(true);
    }
    if (options.CsvDir) {
        std::error_code error;
        std::filesystem::create_directories(*options.CsvDir, error);
        if (error || !std::filesystem::is_directory(*options.CsvDir)) {
            throw CliError("--csv-dir: cannot make the directory '" + *options.CsvDir +
                           "': " + (error ? error.message() : std::string("not a directory")));
        }
    }

    AnnounceClockStart(options, base);

    const std::int64_t jobs =
        options.Jobs.value_or(std::max<std::int64_t>(1, std::thread::hardware_concurrency()));
    std::unique_ptr<ProgressBar> bar;
    std::function<void()> onRunDone;
    if (ShowProgress(options)) {
        bar = std::make_unique<ProgressBar>(Err, static_cast<std::int64_t>(plan.Runs().size()),
                                            "runs");
        bar->Update(0);
        onRunDone = [&bar] { bar->Increment(); };
    }

    const std::vector<RunStatistics> results =
        SweepRunner(plan, jobs).Run(options.CsvDir, onRunDone);
    if (bar) {
        bar->Finish();
    }
    summary.Write(SummaryCsv::Write(plan, results));
    if (chart) {
        chart->Write(plan, results, base, options.Runs.value_or(1));
    }
    summary.Commit();
    if (chart) {
        chart->Commit();
    }
}

} // namespace pelloria
