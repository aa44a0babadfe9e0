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
    // After a run that its stop condition ended at `steps`, before Write. The
    // charts' columns are those of a run of that many steps, which the run just
    // made spread over more, so a run of that length, unpainted, records them again.
    void RecordAgain(std::int64_t steps);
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
