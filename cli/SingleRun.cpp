// SPDX-License-Identifier: MIT
#include "cli/SingleRun.h"

#include "base/CliError.h"
#include "cli/OutputClash.h"
#include "cli/StatusStream.h"
#include "files/OutputFile.h"
#include "files/ProgressBar.h"
#include "formats/CsvHistoryWriter.h"
#include "formats/StateJson.h"
#include "modules/charts/RunPlots.h"
#include "modules/movie/VideoRecorder.h"
#include "modules/png/PngLoader.h"
#include "options/OptionTable.h"
#include "run/ThinnedSamples.h"

#include <stdexcept>
#include <string>

namespace pelloria {

namespace {

// The output `path` names, opened; none when it names none.
std::unique_ptr<OutputFile> OpenFile(const char* option, const std::optional<std::string>& path,
                                     std::ostream* standardOutput = nullptr)
{
    if (!path) {
        // Null marks an output that was not asked for. The later stages test the pointer and do
        // not look at the options again.
        return nullptr;
    }
    auto file = std::make_unique<OutputFile>(option, *path, standardOutput);
    file->Open();
    return file;
}

} // namespace

// The run is told up front whether a picture is needed. The recorder and the PNG both dereference
// Painted.Picture(), so an option that needs the picture must be part of this condition.
SingleRun::SingleRun(const CliOptions& options, const RunConfig& config, std::ostream& out)
    : Options(options), Config(config), Out(out),
      Painted(config, options.PngPath || options.VideoPath || options.FramesDir)
{
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full definitions.
SingleRun::~SingleRun() = default;

void SingleRun::Open()
{
    OutputClash::CheckCommand(Options);
    // Only the CSV is given the standard output stream; the state and the PNG are opened without
    // one.
    Csv = OpenFile("--csv", Options.CsvPath, &Out);
    State = OpenFile("--state", Options.StatePath);
    const PlotOptions plots = Options.Plots();
    if (RunPlots::Wanted(plots)) {
        Plots = std::make_unique<RunPlots>(plots, Config);
    }
    OpenPictures();
}

void SingleRun::OpenPictures()
{
    Png = OpenFile("--png", Options.PngPath);
    if (Png) {
        // Made while the outputs open, not when the image is encoded, so that a failure to make it
        // comes before the simulation's work.
        PngModule = std::make_unique<PngLoader>("--png");
    }
    if (Options.VideoPath || Options.FramesDir) {
        OpenRecorder();
    }
}

void SingleRun::OpenRecorder()
{
    // Relies on VideoEvery having a value whenever a video or a frames directory is asked for.
    Recorder = std::make_unique<VideoRecorder>(
        VideoRecorder::Options{Options.VideoPath, Options.FramesDir, *Options.VideoEvery,
                               Options.VideoFps, Config.Steps},
        *Painted.Picture());
    Recorder->Open();
}

void SingleRun::Run(const StatusStream& status)
{
    // The recorder has to exist by now, because StartBar decides by it what the bar counts.
    const SimulationRun::ProgressCallback progress = StartBar(status);
    if (Options.GraphScale) {
        Painted.SetGraphScale(*Options.GraphScale);
    }
    Painted.RunAll(MakeObservers(), progress, Recorder.get());
    // The thinned history is finished only after the last sample has arrived and before Commit
    // puts the CSV in place.
    if (HistoryKept) {
        HistoryKept->Finish();
    }
    // Holds when the run ended early. With 1000 steps configured and 600 done, the plots are told
    // 600.
    if (Plots && Painted.StepsDone() < Config.Steps) {
        Plots->RecordAgain(Painted.StepsDone());
    }
    // The recorder finishes before the bar does, because its worker may still be reporting frames
    // to the bar.
    if (Recorder) {
        Recorder->Finish();
    }
    if (Bar) {
        Bar->Finish();
    }
    // Said after the bar has finished, so that the note does not land in the middle of it.
    if (Recorder && !Recorder->ShortOfWriters().empty()) {
        status.Note(Recorder->ShortOfWriters());
    }
    Write(Painted.World());
}

// The pointers are borrowed: the objects stay owned by this SingleRun, which keeps them beyond the
// run.
std::vector<RunObserver*> SingleRun::MakeObservers()
{
    std::vector<RunObserver*> observers;
    if (Csv) {
        History = std::make_unique<CsvHistoryWriter>(*Csv);
        // Samples pass through the thinning first and reach the CSV writer from there, so the
        // writer itself is not registered as an observer.
        HistoryKept = std::make_unique<ThinnedSamples>(*History, *Options.CsvEvery);
        observers.push_back(HistoryKept.get());
    }
    if (Plots) {
        observers.push_back(&Plots->Recorder());
    }
    return observers;
}

// A movie's bar counts frames, which the recorder reports; otherwise it counts steps.
SimulationRun::ProgressCallback SingleRun::StartBar(const StatusStream& status)
{
    Bar = Recorder
              ? status.Bar(VideoRecorder::FrameCount(Config.Steps, *Options.VideoEvery), "frames")
              : status.Bar(Config.Steps, ProgressBar::STEPS);
    if (!Bar) {
        return {};
    }
    // Captures the bare pointer, which holds because Bar keeps the object until after the recorder
    // is gone.
    SimulationRun::ProgressCallback update = [bar = Bar.get()](std::int64_t done) {
        bar->Update(done);
    };
    if (Recorder) {
        // The recorder takes the callback, and the simulation gets an empty one. Otherwise steps
        // and frames would both move a bar that counts frames.
        Recorder->OnFrameDone(std::move(update));
        return {};
    }
    return update;
}

void SingleRun::Write(const CBowlWorld& world)
{
    if (State) {
        // Stays empty when the config names no seeding, and is passed on that way.
        std::optional<std::string_view> seeding;
        if (Config.Seeding) {
            seeding = OptionTable::SeedingWord(*Config.Seeding);
        }
        State->Write(StateJson::Text(world, seeding));
    }
    if (Png) {
        std::string bytes;
        // An encoding failure is rethrown as a CliError naming the option, so the program ends
        // with the usage status, as for other outputs that cannot be made.
        try {
            const RasterImage& pixels = Painted.Picture()->Pixels();
            bytes = PngModule->Encode({pixels.Data(), pixels.Width(), pixels.Height(),
                                       pixels.Stride(), PngCompression::Smallest});
        } catch (const std::runtime_error& error) {
            throw CliError(std::string("--png: ") + error.what());
        }
        Png->Write(bytes);
    }
    if (Plots) {
        Plots->Write();
    }
}

// Gathers the outputs of the files, the plots and the recorder in one list, so that a single call
// places them together. Files that were not asked for stand in it as null.
void SingleRun::Commit()
{
    std::vector<OutputTarget*> outputs{Csv.get(), State.get(), Png.get()};
    if (Plots) {
        for (OutputTarget* plot : Plots->Outputs()) {
            outputs.push_back(plot);
        }
    }
    if (Recorder) {
        for (OutputTarget* output : Recorder->Outputs()) {
            outputs.push_back(output);
        }
    }
    OutputTarget::CommitLast(outputs);
}

} // namespace pelloria
