// SPDX-License-Identifier: MIT
#include "formats/SummaryCsv.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace pelloria {

namespace {

void Values(std::string& out, const PopulationStatistics& statistics)
{
    for (const std::string_view column : SummaryCsv::KindColumns) {
        out += ',';
        if (column == SummaryCsv::MEAN) {
            out += SummaryCsv::MeanText(statistics);
        } else if (column == SummaryCsv::EXTINCT_STEP) {
            if (statistics.FirstExtinctStep) {
                out += std::to_string(*statistics.FirstExtinctStep);
            }
        } else {
            out += std::to_string(SummaryCsv::Count(column, statistics));
        }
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

std::string SummaryCsv::Column(const Kind& kind, std::string_view column)
{
    return std::string(kind.Name).append("_").append(column);
}

std::int32_t SummaryCsv::Count(std::string_view column, const PopulationStatistics& statistics)
{
    if (column == FINAL) {
        return statistics.Final;
    }
    if (column == MIN) {
        return statistics.Min;
    }
    if (column == MAX) {
        return statistics.Max;
    }
    throw std::logic_error("SummaryCsv: '" + std::string(column) + "' is not a column of counts");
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
    for (const Kind& kind : Kinds) {
        for (const std::string_view column : KindColumns) {
            columns.push_back(Column(kind, column));
        }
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
    out.pop_back();
    for (const Kind& kind : Kinds) {
        Values(out, statistics.*kind.Statistics);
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
