// SPDX-License-Identifier: MIT
#include "modules/charts/SummaryPlot.h"

#include "modules/charts/ChartLoader.h"
#include "modules/charts/PlotTitle.h"
#include "modules/charts/SweepOutcome.h"

#include <string>

namespace pelloria {

// Draws one chart of a sweep's results and writes it to its output file. The constructor opens the
// file and the chart loader, and needs SummaryPlotPath to hold a value. Write then passes the
// renderer and the file's format to Draw, which is static and so also serves callers with their
// own renderer.
SummaryPlot::SummaryPlot(const PlotOptions& options)
    : Size(options.ChartSize), Output("--summary-plot", *options.SummaryPlotPath),
      Charts(std::make_unique<ChartLoader>("--summary-plot"))
{
}

SummaryPlot::~SummaryPlot() = default;

void SummaryPlot::Write(const SweepPlan& plan, const std::vector<RunStatistics>& results)
{
    Output.Write(Draw(Charts->Renderer(), plan, results, Size, Output.Format()));
}

std::string SummaryPlot::Draw(ChartRenderer& renderer, const SweepPlan& plan,
                              const std::vector<RunStatistics>& results, PlotSize size,
                              PlotFormat format)
{
    const std::vector<SweepAxis>& axes = plan.Axes();
    const std::int64_t replicates = plan.Replicates();
    // A copy, so that the plan's seeding can go into the title without changing the plan.
    RunConfig shown = plan.Base();
    shown.Seeding = plan.Seeding();
    const std::string title =
        PlotTitle(shown) +
        (replicates == 1 ? std::string(" \u00b7 1 run of each combination")
                         : " \u00b7 " + std::to_string(replicates) + " runs of each combination");
    // The plan needs at least one axis; a third or later one is not named.
    return renderer.Summary(SweepOutcome(plan, results), axes[0].Setting->Name,
                            axes.size() > 1 ? axes[1].Setting->Name : "", {size, format, title});
}

} // namespace pelloria
