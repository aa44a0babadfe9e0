// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliOptions.h"
#include "run/PaintedRun.h"
#include "run/RunConfig.h"
#include "run/SimulationRun.h"

#include <memory>
#include <ostream>
#include <vector>

namespace pelloria {

class CBowlWorld;
class CsvHistoryWriter;
class OutputFile;
class PngLoader;
class ProgressBar;
class RunObserver;
class RunPlots;
class StatusStream;
class ThinnedSamples;
class VideoRecorder;

// One run outside a sweep and its outputs (--csv, --state, --png, --video,
// --frames, --plot, --phase-plot). Every output opens before the run, so that a
// bad path fails before any work; none appears before Commit.
class SingleRun {
public:
    SingleRun(const CliOptions& options, const RunConfig& config, std::ostream& out);
    ~SingleRun();
    SingleRun(const SingleRun&) = delete;
    SingleRun& operator=(const SingleRun&) = delete;

    // Refuses two outputs in one file, then opens every output.
    void Open();
    // Runs the simulation into the outputs, with a bar on `status` when it shows one.
    void Run(const StatusStream& status);
    // Moves every output into place, as one set.
    void Commit();

private:
    void OpenPictures();
    void OpenRecorder();
    std::vector<RunObserver*> MakeObservers();
    SimulationRun::ProgressCallback StartBar(const StatusStream& status);
    void Write(const CBowlWorld& world);

    const CliOptions& Options;
    RunConfig Config;
    std::ostream& Out;
    std::unique_ptr<OutputFile> Csv;
    std::unique_ptr<OutputFile> State;
    std::unique_ptr<OutputFile> Png;
    std::unique_ptr<PngLoader> PngModule;
    std::unique_ptr<RunPlots> Plots;
    PaintedRun Painted;
    // Outlives the recorder, whose worker reports each frame to it.
    std::unique_ptr<ProgressBar> Bar;
    std::unique_ptr<VideoRecorder> Recorder;
    std::unique_ptr<CsvHistoryWriter> History;
    std::unique_ptr<ThinnedSamples> HistoryKept;
};

} // namespace pelloria
