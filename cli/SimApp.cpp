#include "SimApp.h"

#include "CliError.h"
#include "Clock.h"
#include "CsvHistoryWriter.h"
#include "GuiSession.h"
#include "OptionParser.h"
#include "OutputClash.h"
#include "OutputFile.h"
#include "Printable.h"
#include "ProgressBar.h"
#include "RunPlots.h"
#include "SceneImage.h"
#include "SimulationRun.h"
#include "StateJson.h"
#include "SummaryCsv.h"
#include "SummaryPlot.h"
#include "SweepPlan.h"
#include "SweepRunner.h"
#include "Version.h"
#include "sweep/PartMerger.h"
#include "sweep/PartSummary.h"
#include "sweep/ShardSelection.h"
#include "sweep/SweepManifest.h"
#include "sweep/SweepWork.h"
#include "video/VideoRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

namespace pelloria {

namespace {

// Makes the directory and its missing parents; true when it did not exist.
bool MakeDirectory(const std::string& path)
{
    std::error_code error;
    const bool made = std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        throw CliError("--csv-dir: cannot make the directory '" + path +
                       "': " + (error ? error.message() : std::string("not a directory")));
    }
    return made;
}

} // namespace

int SimApp::Run(const std::vector<std::string>& args)
{
    try {
        const CliOptions options = OptionParser::Parse(args);
        if (options.Help || options.Version) {
            OutputFile answer(options.Help ? "--help" : "--version", "-", &Out);
            answer.Write(options.Help ? OptionParser::Usage()
                                      : "pelloria-sim " PELLORIA_VERSION "\n");
            answer.Commit();
            return 0;
        }
        if (options.Merge) {
            OutputFile summary("--summary", *options.SummaryPath);
            summary.Open();
            summary.Write(PartMerger::Merge(options.MergeParts));
            summary.Commit();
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
        Err << "pelloria-sim: " << Printable(error.what()) << "\n" << std::flush;
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        Err << "pelloria-sim: " << Printable(error.what()) << "\n" << std::flush;
        return 1;
    }
}

RunConfig SimApp::BaseConfig(const CliOptions& options) const
{
    RunConfig config;
    config.Steps = *options.Steps;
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
    return options.Progress.value_or(ErrIsTerminal);
}

void SimApp::RunSingle(const CliOptions& options, const RunConfig& config)
{
    OutputClash::Check({{"--csv", options.CsvPath},
                        {"--state", options.StatePath},
                        {"--png", options.PngPath},
                        {"--video", options.VideoPath},
                        {"--frames", options.FramesDir},
                        {"--plot", options.PlotPath},
                        {"--phase-plot", options.PhasePlotPath}});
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
    std::unique_ptr<VideoRecorder> recorder;
    if (options.VideoPath || options.FramesDir) {
        if (!gui) {
            gui = std::make_unique<GuiSession>();
        }
        if (!image) {
            image = std::make_unique<SceneImage>(config.FrameSize.value_or(FRAME_MID));
        }
        recorder = std::make_unique<VideoRecorder>(
            VideoRecorder::Options{options.VideoPath, options.FramesDir, *options.VideoEvery,
                                   options.VideoFps, config.Steps},
            *image);
        recorder->Open();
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
    if (ShowProgress(options) && recorder) {
        bar = std::make_unique<ProgressBar>(
            Err, VideoRecorder::FrameCount(config.Steps, *options.VideoEvery), "frames");
        recorder->OnFrameDone([&bar](std::int64_t done) { bar->Update(done); });
    } else if (ShowProgress(options)) {
        bar = std::make_unique<ProgressBar>(Err, config.Steps, "steps");
        progress = [&bar](std::int64_t done) { bar->Update(done); };
    }

    SimulationRun run(config);
    run.Run(observers, image.get(), progress, recorder.get());
    if (recorder) {
        recorder->Finish();
    }
    if (bar) {
        bar->Finish();
    }

    if (state) {
        state->Write(StateJson::Text(run.World()));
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
    const SweepPlan plan(options.Sweeps, *options.Runs, base);
    std::optional<ShardSelection> shard;
    if (options.Shard) {
        shard =
            options.Shard->FromSlurm
                ? ShardSelection::FromSlurm(std::getenv, plan.Runs().size())
                : ShardSelection(options.Shard->Index, options.Shard->Count, plan.Runs().size());
    }
    OutputClash::Check(
        {{"--summary", options.SummaryPath}, {"--summary-plot", options.SummaryPlotPath}});
    OutputClash::CheckSweep(*options.SummaryPath, options.CsvDir, plan);
    const SweepManifest manifest(plan, PELLORIA_VERSION);
    // The histories' directory first: the summary may go inside it.
    const bool madeDir = options.CsvDir && MakeDirectory(*options.CsvDir);
    OutputFile summary("--summary", *options.SummaryPath);
    try {
        summary.Open();
    } catch (const CliError&) {
        if (madeDir) {
            std::error_code ignored;
            std::filesystem::remove(*options.CsvDir, ignored);
        }
        throw;
    }
    std::unique_ptr<SummaryPlot> chart;
    std::unique_ptr<GuiSession> gui;
    if (options.SummaryPlotPath) {
        chart = std::make_unique<SummaryPlot>(options);
        gui = std::make_unique<GuiSession>(true);
    }
    bool historiesReusable = false;
    if (options.CsvDir) {
        historiesReusable = manifest.Claim(*options.CsvDir, options.Resume);
    }
    std::vector<std::size_t> owned;
    if (shard) {
        owned = shard->Runs();
    } else {
        for (std::size_t i = 0; i < plan.Runs().size(); ++i) {
            owned.push_back(i);
        }
    }
    SweepWork work(plan, std::move(owned));
    if (options.Resume && historiesReusable) {
        work.Resume(*options.CsvDir);
    }
    const std::vector<std::size_t> remaining = work.Remaining();

    AnnounceClockStart(options, base);

    const std::int64_t jobs =
        options.Jobs.value_or(std::max<std::int64_t>(1, std::thread::hardware_concurrency()));
    std::unique_ptr<ProgressBar> bar;
    std::function<void()> onRunDone;
    if (ShowProgress(options)) {
        bar =
            std::make_unique<ProgressBar>(Err, static_cast<std::int64_t>(remaining.size()), "runs");
        bar->Update(0);
        onRunDone = [&bar] { bar->Increment(); };
    }

    work.Complete(SweepRunner(plan, jobs).Run(remaining, options.CsvDir, onRunDone));
    if (bar) {
        bar->Finish();
    }
    const std::vector<RunStatistics> results = work.Results();
    summary.Write(shard ? PartSummary::Text(plan, manifest.Fingerprint(), *shard, results)
                        : SummaryCsv::Text(plan, results));
    if (chart) {
        chart->Write(plan, results, base, *options.Runs);
    }
    summary.Commit();
    if (chart) {
        chart->Commit();
    }
}

} // namespace pelloria
