// SPDX-License-Identifier: MIT
#include "formats/SummaryCsv.h"

#include <array>
#include <charconv>

namespace pelloria {

namespace {

void Values(std::string& out, const PopulationStatistics& statistics)
{
    out += ',' + std::to_string(statistics.Final) + ',' + std::to_string(statistics.Min) + ',' +
           std::to_string(statistics.Max) + ',' + SummaryCsv::MeanText(statistics) + ',';
    if (statistics.FirstExtinctStep) {
        out += std::to_string(*statistics.FirstExtinctStep);
    }
}

} // namespace

std::string SummaryCsv::MeanText(const PopulationStatistics& statistics)
{
    // to_chars ignores the locale, which a GUI application sets from the
    // environment: the decimal mark is always a point.
    std::array<char, 32> mean{};
    const auto written = std::to_chars(mean.data(), mean.data() + mean.size(), statistics.Mean(),
                                       std::chars_format::fixed, 3);
    return {mean.data(), written.ptr};
}

std::string SummaryCsv::Header(const SweepPlan& plan)
{
    std::string out = plan.DesignOf() != nullptr ? "row," : "";
    for (const SweepAxis& axis : plan.Axes()) {
        out += std::string(axis.Setting->Name) + ',';
    }
    out += "replicate,clock_start";
    for (const std::string_view kind : Kinds) {
        for (const std::string_view column : KindColumns) {
            out.append(",").append(kind).append("_").append(column);
        }
    }
    return out + '\n';
}

std::string SummaryCsv::Row(const SweepRun& run, const RunStatistics& statistics)
{
    std::string out = run.DesignRow ? std::to_string(*run.DesignRow) + ',' : std::string();
    for (const std::int32_t value : run.Values) {
        out += std::to_string(value) + ',';
    }
    out += std::to_string(run.Replicate) + ',' + std::to_string(run.Config.ClockStart);
    Values(out, statistics.PBowls);
    Values(out, statistics.CBowls);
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
