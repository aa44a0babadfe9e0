// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "modules/charts/ChartRenderer.h"
#include "modules/charts/PlotOptions.h"
#include "modules/charts/PlotOutput.h"
#include "run/RunMetric.h"
#include "run/RunStatistics.h"

#include <array>

#include <memory>
#include <string>
#include <vector>

namespace pelloria {

class ChartLoader;

// The --summary-plot output of a sweep, drawn with the chart module.
class SummaryPlot {
public:
    // The metrics the chart draws: each kind's mean count and extinct step.
    static constexpr std::array<RunMetric, 4> DRAWN{{
        {MetricKind::PBowls, MetricQuantity::Mean},
        {MetricKind::PBowls, MetricQuantity::ExtinctStep},
        {MetricKind::CBowls, MetricQuantity::Mean},
        {MetricKind::CBowls, MetricQuantity::ExtinctStep},
    }};

    explicit SummaryPlot(const PlotOptions& options);
    ~SummaryPlot();
    SummaryPlot(const SummaryPlot&) = delete;
    SummaryPlot& operator=(const SummaryPlot&) = delete;

    void Write(const SweepPlan& plan, const std::vector<RunStatistics>& results);
    // The chart's bytes in `format`, titled as the chart file is, for the report too.
    static std::string Draw(ChartRenderer& renderer, const SweepPlan& plan,
                            const std::vector<RunStatistics>& results, PlotSize size,
                            PlotFormat format);
    // The chart file, committed with the sweep's summary.
    OutputTarget& Target() { return Output.Target(); }

private:
    PlotSize Size;
    PlotOutput Output;
    std::unique_ptr<ChartLoader> Charts;
};

} // namespace pelloria
