// SPDX-License-Identifier: MIT
#include "formats/SummaryCsv.h"

#include "formats/SummaryMetrics.h"

#include <array>
#include <charconv>

namespace pelloria {

// Builds the summary's text from a plan and its runs' statistics. Columns and Row both go through
// design row, settings, replicate, clock start and metrics in the same order, which keeps each
// cell under its name, so a change to one needs the same change in the other. Text pairs run i of
// the plan with result i.
std::string SummaryCsv::MeanText(double mean)
{
    // to_chars ignores the locale, which a GUI application sets from the
    // environment: the decimal mark is always a point.
    std::array<char, 32> text{};
    // Always three decimals: 12.3456 is written as 12.346 and 2 as 2.000.
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), mean, std::chars_format::fixed, 3);
    return {text.data(), written.ptr};
}

std::vector<std::string> SummaryCsv::Columns(const SweepPlan& plan)
{
    std::vector<std::string> columns;
    if (plan.DesignOf() != nullptr) {
        columns.emplace_back(ROW);
    }
    for (const SweepAxis& axis : plan.Axes()) {
        columns.emplace_back(axis.Setting->Name);
    }
    columns.emplace_back(REPLICATE);
    columns.emplace_back(CLOCK_START);
    for (const RunMetric metric : SummaryMetrics::Chosen(plan.Base())) {
        columns.push_back(SummaryMetrics::Of(metric).Name);
    }
    return columns;
}

std::string SummaryCsv::Header(const SweepPlan& plan)
{
    std::string out;
    for (const std::string& column : Columns(plan)) {
        out.append(out.empty() ? "" : ",").append(column);
    }
    return out + '\n';
}

std::string SummaryCsv::Lead(const SweepRun& run)
{
    std::string out = run.DesignRow ? std::to_string(*run.DesignRow) + ',' : std::string();
    for (const std::int32_t value : run.Values) {
        out += std::to_string(value) + ',';
    }
    return out + std::to_string(run.Replicate) + ',' + std::to_string(run.Config.ClockStart) + ',';
}

std::string SummaryCsv::Row(const SweepRun& run, const RunStatistics& statistics)
{
    std::string out = Lead(run);
    // Lead ends in a comma and each metric brings its own in front, so one has to go: "0,5,1,77,"
    // becomes "0,5,1,77".
    out.pop_back();
    // The run's own config is asked here and the plan's base in Columns; both must choose the same
    // metrics.
    for (const RunMetric metric : SummaryMetrics::Chosen(run.Config)) {
        out += ',';
        out += SummaryMetrics::Cell(metric, statistics);
    }
    return out + '\n';
}

std::string SummaryCsv::Text(const SweepPlan& plan, const std::vector<RunStatistics>& results)
{
    std::string out = Header(plan);
    for (std::size_t i = 0; i < results.size(); ++i) {
        out += Row(plan.Runs()[i], results[i]);
    }
    return out;
}

} // namespace pelloria
