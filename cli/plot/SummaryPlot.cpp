// SPDX-License-Identifier: MIT
#include "SummaryPlot.h"

#include "ChartLoader.h"
#include "PlotTitle.h"
#include "SweepOutcome.h"

#include <string>

namespace pelloria {

// Constructing the output already checks and opens its path, so a bad ending fails here and not
// after the runs.
SummaryPlot::SummaryPlot(const PlotOptions& options)
    : Size(options.ChartSize), Output("--summary-plot", *options.SummaryPlotPath),
      Charts(std::make_unique<ChartLoader>("--summary-plot"))
{
}

SummaryPlot::~SummaryPlot() = default;

// The plan must have at least one axis, since axes[0] is read unconditionally. With a single axis
// the second name is passed as an empty string.
void SummaryPlot::Write(const SweepPlan& plan, const std::vector<RunStatistics>& results,
                        const RunConfig& base, std::int64_t replicates)
{
    const std::vector<SweepAxis>& axes = plan.Axes();
    // The count is that of each combination, not of the whole sweep: 3 replicates add "3 runs of
    // each combination".
    const std::string title =
        PlotTitle(base) +
        (replicates == 1 ? std::string(" \u00b7 1 run of each combination")
                         : " \u00b7 " + std::to_string(replicates) + " runs of each combination");
    Output.Write(Charts->Renderer().Summary(SweepOutcome(plan, results), axes[0].Setting->Name,
                                            axes.size() > 1 ? axes[1].Setting->Name : "",
                                            {Size, Output.Format(), title}));
}

} // namespace pelloria
