// SPDX-License-Identifier: MIT
#include "modules/charts/RunPlots.h"

#include "modules/charts/ChartLoader.h"
#include "modules/charts/PlotTitle.h"
#include "run/SimulationRun.h"

#include <array>

namespace pelloria {

// Opens the requested chart files and the chart module, then draws each chart from one shared
// recording. Write needs that recording to hold a finished run, observed through Recorder or
// repeated by RecordAgain.
RunPlots::RunPlots(const PlotOptions& options, const RunConfig& config)
    : Size(options.ChartSize), Config(config), Recording(config.Steps, options.ChartSize.Width)
{
    if (options.PlotPath) {
        Population = std::make_unique<PlotOutput>("--plot", *options.PlotPath);
    }
    if (options.PhasePlotPath) {
        Phase = std::make_unique<PlotOutput>("--phase-plot", *options.PhasePlotPath);
    }
    // Loaded before the run, so that a broken install fails before any work.
    Charts = std::make_unique<ChartLoader>(options.PlotPath ? "--plot" : "--phase-plot");
}

// Defined here, where ChartLoader is a complete type, which unique_ptr needs to delete it.
RunPlots::~RunPlots() = default;

void RunPlots::RecordAgain(std::int64_t steps)
{
    Config.Steps = steps;
    // Without the stop condition, the step count alone bounds the repeat.
    Config.StopWhen.reset();
    // Assigned in place, so a reference from Recorder stays valid but now sees the new recording.
    Recording = PlotRecorder(steps, Size.Width);
    const std::array<RunObserver*, 1> observers{&Recording};
    SimulationRun(Config).Run(observers);
}

void RunPlots::Write()
{
    const std::string title = PlotTitle(Config);
    if (Population) {
        Population->Write(
            Charts->Renderer().Population(Recording, {Size, Population->Format(), title}));
    }
    if (Phase) {
        Phase->Write(Charts->Renderer().Phase(Recording.Phase(), Recording.Steps(),
                                              {Size, Phase->Format(), title}));
    }
}

std::vector<OutputTarget*> RunPlots::Outputs()
{
    // A chart that was not asked for leaves a null entry, which the caller must expect.
    return {Population ? &Population->Target() : nullptr, Phase ? &Phase->Target() : nullptr};
}

} // namespace pelloria
