// SPDX-License-Identifier: MIT
#include "analysis/SensitivityAnalysis.h"

#include "analysis/MorrisIndices.h"
#include "analysis/PrccIndices.h"
#include "analysis/SobolIndices.h"
#include "formats/SummaryCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace pelloria {

namespace {

double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

bool IsConstant(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return low == values.end() || *low == *high;
}

// Each row's mean over its replicates.
std::vector<double> RowMeans(const std::vector<double>& values, std::int64_t runs)
{
    const auto replicates = static_cast<std::size_t>(runs);
    std::vector<double> means(values.size() / replicates);
    for (std::size_t row = 0; row < means.size(); ++row) {
        double sum = 0;
        for (std::size_t replicate = 0; replicate < replicates; ++replicate) {
            sum += values[row * replicates + replicate];
        }
        means[row] = sum / static_cast<double>(replicates);
    }
    return means;
}

IndexRow Blank(const std::string& metric, std::string_view method, std::string parameter)
{
    IndexRow row;
    row.Metric = metric;
    row.Method = std::string(method);
    row.Parameter = std::move(parameter);
    return row;
}

std::string ConstantWarning(const std::string& metric)
{
    return metric + " is the same in every run; its indices are left empty";
}

void AppendNumber(std::string& out, const std::optional<double>& value)
{
    out += ',';
    if (value) {
        // to_chars ignores the locale and gives the shortest text that reads back
        // as the same double.
        std::array<char, 32> text{};
        const auto written = std::to_chars(text.data(), text.data() + text.size(), *value);
        out.append(text.data(), written.ptr);
    }
}

} // namespace

std::vector<MetricColumn> MetricColumns(const std::vector<RunStatistics>& runs)
{
    // The metric that stands for the column of the first extinct step.
    constexpr std::string_view EXTINCT = "extinct";
    std::vector<MetricColumn> columns;
    for (const SummaryCsv::Kind& kind : SummaryCsv::Kinds) {
        for (const std::string_view column : SummaryCsv::KindColumns) {
            const bool extinct = column == SummaryCsv::EXTINCT_STEP;
            MetricColumn metric{SummaryCsv::Column(kind, extinct ? EXTINCT : column), {}};
            metric.Values.reserve(runs.size());
            for (const RunStatistics& run : runs) {
                const PopulationStatistics& statistics = run.*kind.Statistics;
                if (extinct) {
                    metric.Values.push_back(statistics.FirstExtinctStep ? 1.0 : 0.0);
                } else if (column == SummaryCsv::MEAN) {
                    metric.Values.push_back(statistics.Mean());
                } else {
                    metric.Values.push_back(SummaryCsv::Count(column, statistics));
                }
            }
            columns.push_back(std::move(metric));
        }
    }
    return columns;
}

std::vector<IndexRow> AnalyseDesign(const Design& design, std::int64_t runs,
                                    const std::vector<MetricColumn>& metrics,
                                    std::vector<std::string>& warnings)
{
    const std::size_t rows = design.Values.size();
    if (runs < 1) {
        throw std::invalid_argument("a design needs at least one run per row");
    }
    for (const MetricColumn& metric : metrics) {
        if (metric.Values.size() != rows * static_cast<std::size_t>(runs)) {
            throw std::invalid_argument(metric.Name + " has " +
                                        std::to_string(metric.Values.size()) + " runs, not " +
                                        std::to_string(rows * static_cast<std::size_t>(runs)));
        }
    }
    const DesignMethod method = design.Spec.Method;

    std::vector<std::string> designWarnings;
    std::vector<IndexRow> out;
    std::vector<IndexRow> seedRows;
    if (runs >= 2) {
        seedRows = SeedShares(MethodName(method), runs, metrics, designWarnings);
    }
    std::vector<std::vector<double>> means;
    std::vector<bool> constant;
    for (const MetricColumn& metric : metrics) {
        means.push_back(RowMeans(metric.Values, runs));
        constant.push_back(IsConstant(means.back()));
        if (constant.back() && !IsConstant(metric.Values)) {
            designWarnings.push_back(metric.Name +
                                     " has the same mean in every row; only its seed share is "
                                     "given");
        } else if (constant.back() && runs == 1) {
            designWarnings.push_back(ConstantWarning(metric.Name));
        }
    }

    std::vector<std::vector<IndexRow>> settingRows(metrics.size());
    if (method == DesignMethod::Sobol) {
        settingRows = SobolIndices(design, means, constant);
    } else if (method == DesignMethod::Morris) {
        settingRows = MorrisIndices(design, means, constant);
    } else if (method == DesignMethod::Lhs || method == DesignMethod::File) {
        settingRows = PrccIndices(design, means, constant);
    }
    for (std::size_t m = 0; m < metrics.size(); ++m) {
        for (IndexRow& row : settingRows[m]) {
            row.Metric = metrics[m].Name;
            row.Method = std::string(MethodName(method));
            out.push_back(std::move(row));
        }
        if (!seedRows.empty()) {
            out.push_back(std::move(seedRows[m]));
        }
    }
    warnings.insert(warnings.end(), designWarnings.begin(), designWarnings.end());
    return out;
}

std::vector<IndexRow> SeedShares(std::string_view method, std::int64_t runs,
                                 const std::vector<MetricColumn>& metrics,
                                 std::vector<std::string>& warnings)
{
    if (runs < 2) {
        throw std::invalid_argument("the seed's share needs at least two runs per row");
    }
    const auto replicates = static_cast<std::size_t>(runs);
    std::vector<IndexRow> out;
    for (const MetricColumn& metric : metrics) {
        if (metric.Values.size() % replicates != 0) {
            throw std::invalid_argument(metric.Name + " has " +
                                        std::to_string(metric.Values.size()) +
                                        " runs, not a multiple of " + std::to_string(runs));
        }
        IndexRow row = Blank(metric.Name, method, std::string(SEED_PARAMETER));
        if (IsConstant(metric.Values)) {
            warnings.push_back(ConstantWarning(metric.Name));
            out.push_back(std::move(row));
            continue;
        }
        // Both variances with ddof 0, so that with equal replicates per row the
        // within-row part never exceeds the whole and the share lies in 0..1.
        const double grand = Mean(metric.Values);
        double total = 0;
        for (const double value : metric.Values) {
            total += (value - grand) * (value - grand);
        }
        double within = 0;
        const std::vector<double> rowMeans = RowMeans(metric.Values, runs);
        for (std::size_t r = 0; r < rowMeans.size(); ++r) {
            for (std::size_t replicate = 0; replicate < replicates; ++replicate) {
                const double deviation = metric.Values[r * replicates + replicate] - rowMeans[r];
                within += deviation * deviation;
            }
        }
        row.SeedShare = within / total;
        out.push_back(std::move(row));
    }
    return out;
}

IndexGroup GroupOf(const IndexRow& row)
{
    if (row.Parameter == SEED_PARAMETER) {
        return IndexGroup::Seed;
    }
    if (row.Method == MethodName(DesignMethod::Morris)) {
        return IndexGroup::Morris;
    }
    if (row.Method == MethodName(DesignMethod::Lhs) ||
        row.Method == MethodName(DesignMethod::File)) {
        return IndexGroup::Prcc;
    }
    return row.Parameter.find(':') != std::string::npos ? IndexGroup::Pairs : IndexGroup::Sobol;
}

IndexTable IndexColumns(const std::vector<IndexRow>& rows)
{
    std::array<bool, INDEX_COLUMNS.size()> used{};
    const bool replicated = std::any_of(rows.begin(), rows.end(), [](const IndexRow& row) {
        return GroupOf(row) == IndexGroup::Seed;
    });
    for (const IndexRow& row : rows) {
        const IndexGroup group = GroupOf(row);
        for (std::size_t c = 0; c < INDEX_COLUMNS.size(); ++c) {
            used[c] = used[c] || (INDEX_COLUMNS[c].Group == group &&
                                  (replicated || !INDEX_COLUMNS[c].Replicated));
        }
    }
    IndexTable table;
    for (const IndexRow& row : rows) {
        table.Metric.push_back(row.Metric);
        table.Method.push_back(row.Method);
        table.Parameter.push_back(row.Parameter);
    }
    for (std::size_t c = 0; c < INDEX_COLUMNS.size(); ++c) {
        if (!used[c]) {
            continue;
        }
        std::vector<std::optional<double>> values;
        values.reserve(rows.size());
        for (const IndexRow& row : rows) {
            values.push_back(row.*INDEX_COLUMNS[c].Field);
        }
        table.Indices.emplace_back(std::string(INDEX_COLUMNS[c].Name), std::move(values));
    }
    return table;
}

std::string IndicesCsv(const std::vector<IndexRow>& rows)
{
    const IndexTable table = IndexColumns(rows);
    std::string out = std::string(METRIC_COLUMN) + ',' + std::string(METHOD_COLUMN) + ',' +
                      std::string(PARAMETER_COLUMN);
    for (const auto& [name, values] : table.Indices) {
        out += ',' + name;
    }
    out += '\n';
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += table.Metric[r] + ',' + table.Method[r] + ',' + table.Parameter[r];
        for (const auto& [name, values] : table.Indices) {
            AppendNumber(out, values[r]);
        }
        out += '\n';
    }
    return out;
}

} // namespace pelloria
