// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/PlotOptions.h"
#include "modules/charts/PlotOutput.h"
#include "modules/charts/PlotRecorder.h"
#include "run/RunConfig.h"

#include <memory>
#include <vector>

namespace pelloria {

class ChartLoader;

// The --plot and --phase-plot outputs of a single run: the recorder watches the
// run, then Write draws both charts with the chart module.
class RunPlots {
public:
    RunPlots(const PlotOptions& options, const RunConfig& config);
    ~RunPlots();
    RunPlots(const RunPlots&) = delete;
    RunPlots& operator=(const RunPlots&) = delete;

    static bool Wanted(const PlotOptions& options)
    {
        return options.PlotPath.has_value() || options.PhasePlotPath.has_value();
    }

    RunObserver& Recorder() { return Recording; }
    void Write();
    // The chart files, committed with the run's other outputs.
    std::vector<OutputTarget*> Outputs();

private:
    PlotSize Size;
    RunConfig Config;
    std::unique_ptr<PlotOutput> Population;
    std::unique_ptr<PlotOutput> Phase;
    PlotRecorder Recording;
    std::unique_ptr<ChartLoader> Charts;
};

} // namespace pelloria
