#include "SummaryPlot.h"

#include "ChartDocument.h"
#include "PlotTitle.h"
#include "SummaryChart.h"
#include "SweepOutcome.h"

#include <QChart>

namespace pelloria {

SummaryPlot::SummaryPlot(const PlotOptions& options)
    : Size(options.ChartSize), Output("--summary-plot", *options.SummaryPlotPath)
{
}

void SummaryPlot::Write(const SweepPlan& plan, const std::vector<RunStatistics>& results,
                        const RunConfig& base, std::int64_t replicates)
{
    const std::vector<SweepAxis>& axes = plan.Axes();
    const QString title =
        QString::fromStdString(PlotTitle(base)) +
        (replicates == 1 ? QStringLiteral(" \u00b7 1 run of each combination")
                         : QStringLiteral(" \u00b7 %1 runs of each combination").arg(replicates));
    ChartDocument document(Size, title,
                           SummaryChart::Make(SweepOutcome(plan, results), axes[0].Setting->Name,
                                              axes.size() > 1 ? axes[1].Setting->Name : "", title));
    Output.Write(document.Render(Output.Format()));
}

} // namespace pelloria
