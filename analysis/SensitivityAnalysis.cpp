// SPDX-License-Identifier: MIT
#include "analysis/SensitivityAnalysis.h"
#include "base/NumberText.h"

#include "analysis/IntervalBound.h"
#include "analysis/MorrisIndices.h"
#include "analysis/PrccIndices.h"
#include "analysis/ReplicateRows.h"
#include "analysis/SeedShare.h"
#include "analysis/SobolIndices.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace pelloria {

namespace {

// An empty list counts as constant. Callers look for NaN first, because NaN has no order and the
// smallest and largest found among such values would mean nothing.
bool IsConstant(const std::vector<double>& values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return low == values.end() || *low == *high;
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

std::string EmptyWarning(const MetricColumn& metric)
{
    return metric.Name + " is empty in " + std::to_string(EmptyRuns(metric)) + " of " +
           std::to_string(metric.Values.size()) + " runs; its indices are left empty";
}

// The seed's rows of metrics none of which is the same in every run.
std::vector<IndexRow> SeedRows(std::string_view method, const std::vector<MetricColumn>& metrics,
                               const std::vector<ReplicateRows>& rows,
                               const std::vector<bool>& constant, std::uint64_t seed,
                               std::int32_t resamples)
{
    // SeedShare::Of takes no constant metrics, so the varying ones are packed together and `next`
    // later walks their shares. With the second of three metrics constant, shares[0] belongs to
    // the first and shares[1] to the third.
    std::vector<ReplicateRows> varied;
    for (std::size_t m = 0; m < metrics.size(); ++m) {
        if (!constant[m]) {
            varied.push_back(rows[m]);
        }
    }
    // A negative count is raised to 0 before the cast, which would turn it into a huge unsigned
    // number. With 0 resamples the shares come without an interval.
    const std::vector<SeedShare> shares =
        SeedShare::Of(varied, seed, static_cast<std::size_t>(std::max(resamples, 0)));
    std::vector<IndexRow> out;
    std::size_t next = 0;
    for (std::size_t m = 0; m < metrics.size(); ++m) {
        // A constant metric still gets a row, only without a share, so that row m of the result
        // belongs to metric m; AnalyseDesign relies on this when it picks rows by index.
        IndexRow row = Blank(metrics[m].Name, method, std::string(SEED_PARAMETER));
        if (!constant[m]) {
            row.SeedShare = shares[next].Share;
            row.SeedShareConf = shares[next].Conf;
            ++next;
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Writes the comma even when there is no value, which keeps the later cells of the line under
// their own headers.
void AppendNumber(std::string& out, const std::optional<double>& value)
{
    out += ',';
    if (value) {
        out += NumberText::Shortest(*value);
    }
}

} // namespace

std::vector<MetricColumn> MetricColumns(const std::vector<RunStatistics>& runs,
                                        const std::vector<RunMetric>& metrics)
{
    // The metric that stands for the column of the first extinct step.
    constexpr std::string_view EXTINCT = "extinct";
    std::vector<MetricColumn> columns;
    for (const RunMetric metric : metrics) {
        const bool extinct = metric.Quantity == MetricQuantity::ExtinctStep;
        std::string name = SummaryMetrics::Of(metric).Name;
        if (extinct) {
            // Swaps only the tail of the name, so it must end in EXTINCT_STEP. For a name shorter
            // than that the unsigned subtraction would wrap and replace would throw.
            name.replace(name.size() - SummaryCsv::EXTINCT_STEP.size(), std::string::npos, EXTINCT);
        }
        MetricColumn column{std::move(name), {}};
        column.Values.reserve(runs.size());
        for (const RunStatistics& run : runs) {
            const std::optional<double> value = SummaryMetrics::Value(metric, run);
            // Here a missing value is an answer, not a gap: the kind did not die out, so the run
            // gets 0. An extinct column therefore holds no NaN and is not set aside by EmptyRuns.
            if (extinct) {
                column.Values.push_back(value ? 1.0 : 0.0);
            } else {
                column.Values.push_back(value.value_or(std::numeric_limits<double>::quiet_NaN()));
            }
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

std::size_t EmptyRuns(const MetricColumn& metric)
{
    return static_cast<std::size_t>(std::count_if(metric.Values.begin(), metric.Values.end(),
                                                  [](double value) { return std::isnan(value); }));
}

std::vector<IndexRow> AnalyseDesign(const Design& design, std::int64_t runs,
                                    const std::vector<MetricColumn>& metrics,
                                    std::vector<std::string>& warnings)
{
    const std::size_t rows = design.Values.size();
    // Tested before the casts below, since a negative count would become a huge unsigned one.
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
    const std::string_view methodName = MethodName(method);

    // Warnings gather in a local list and reach the caller's only at the end, so an error thrown
    // during the analysis leaves the caller's list as it was.
    std::vector<std::string> designWarnings;
    std::vector<ReplicateRows> replicates;
    std::vector<bool> constant;
    // The metrics whose settings' indices are left empty.
    std::vector<bool> skipped;
    for (const MetricColumn& metric : metrics) {
        replicates.push_back(ReplicateRows::Of(metric.Values, runs));
        // A metric some runs have none of has neither indices nor a seed's share.
        const bool empty = EmptyRuns(metric) != 0;
        // True for a metric with empty runs as well, which keeps it out of the seed's shares. The
        // order matters: IsConstant is not asked about values that hold NaN.
        constant.push_back(empty || IsConstant(metric.Values));
        // Covers constant metrics too: none of their row means differ, and 0 is below FEW_ROWS.
        skipped.push_back(empty || replicates.back().TooFewDiffer());
        const std::string rest =
            runs >= 2 ? "only its seed share is given" : "its indices are left empty";
        // Empty is tested before constant because `constant` is set in both cases. Each branch
        // ends the turn, so a metric gets one warning at most from this loop.
        if (empty) {
            designWarnings.push_back(EmptyWarning(metric));
            continue;
        }
        if (constant.back()) {
            designWarnings.push_back(ConstantWarning(metric.Name));
            continue;
        }
        if (!skipped.back()) {
            continue;
        }
        const std::size_t differing = replicates.back().Differing();
        // The runs vary here, yet the row means agree: rows with runs 1, 3 and 2, 2 both have mean
        // 2. All the variation then lies within the rows.
        if (differing == 0) {
            designWarnings.push_back(metric.Name + " has the same mean in every row; " + rest);
        } else {
            // Reached, for example, with 3 differing rows of 400, fewer than FEW_ROWS, or with 10
            // of 2000, a share of 0.005 and so below FEW_SHARE.
            designWarnings.push_back(metric.Name + " differs from its most common value in " +
                                     std::to_string(differing) + " of " + std::to_string(rows) +
                                     " rows; " + rest);
        }
    }
    std::vector<IndexRow> seedRows;
    // With one run per row there are no deviations within a row, so seedRows stays empty, and the
    // merge below reads that as no seed rows at all.
    if (runs >= 2) {
        seedRows = SeedRows(methodName, metrics, replicates, constant, design.Spec.Seed,
                            design.Spec.Bootstrap);
    }

    std::vector<std::vector<IndexRow>> settingRows(metrics.size());
    // Each case must give one list of rows per metric, in the order of `metrics`, as the merge
    // goes by index. Sobol and Morris get the full replicates, whose squares the noise is
    // estimated from, while PRCC works on the row means alone.
    switch (method) {
    case DesignMethod::Sobol:
        settingRows = SobolIndices(design, replicates, skipped);
        break;
    case DesignMethod::Morris:
        settingRows = MorrisIndices(design, replicates, skipped);
        break;
    case DesignMethod::Lhs:
    case DesignMethod::File: {
        std::vector<std::vector<double>> means;
        for (const ReplicateRows& metric : replicates) {
            means.push_back(metric.Means);
        }
        settingRows = PrccIndices(design, means, skipped);
        break;
    }
    }
    std::vector<IndexRow> out;
    for (std::size_t m = 0; m < metrics.size(); ++m) {
        // The metric and method labels are set here for all methods alike, overwriting what the
        // index functions may have put there.
        for (IndexRow& row : settingRows[m]) {
            row.Metric = metrics[m].Name;
            row.Method = std::string(methodName);
            out.push_back(std::move(row));
        }
        // The seed's row follows its own metric's settings rows, so a metric's rows stay together
        // in the output.
        if (!seedRows.empty()) {
            out.push_back(std::move(seedRows[m]));
        }
    }
    // Runs on the merged rows, so the settings' and the seed's intervals are judged together, and
    // before the warnings are handed over, so that its own lines go with them.
    DropWideIntervals(out, designWarnings);
    warnings.insert(warnings.end(), designWarnings.begin(), designWarnings.end());
    return out;
}

// Works without a design: the rows are cut from the values by `runs` alone, and no settings'
// indices are computed. Unlike AnalyseDesign it adds to `warnings` as it goes, so lines may
// already be there when a later metric throws.
std::vector<IndexRow> SeedShares(std::string_view method, std::int64_t runs,
                                 const std::vector<MetricColumn>& metrics, std::uint64_t seed,
                                 std::int32_t resamples, std::vector<std::string>& warnings)
{
    if (runs < 2) {
        throw std::invalid_argument("the seed's share needs at least two runs per row");
    }
    std::vector<ReplicateRows> rows;
    std::vector<bool> constant;
    for (const MetricColumn& metric : metrics) {
        try {
            rows.push_back(ReplicateRows::Of(metric.Values, runs));
        } catch (const std::invalid_argument& error) {
            // Rethrown with the metric's name, as ReplicateRows::Of sees only numbers and cannot
            // say which column does not divide into whole rows.
            throw std::invalid_argument(metric.Name + ": " + error.what());
        }
        const bool empty = EmptyRuns(metric) != 0;
        constant.push_back(empty || IsConstant(metric.Values));
        if (empty) {
            warnings.push_back(EmptyWarning(metric));
        } else if (constant.back()) {
            warnings.push_back(ConstantWarning(metric.Name));
        }
    }
    std::vector<IndexRow> out = SeedRows(method, metrics, rows, constant, seed, resamples);
    DropWideIntervals(out, warnings);
    return out;
}

// The seed is tested first because its rows carry the method of their design and would otherwise
// land in that method's group. A method that is not Morris, lhs or file falls through to the last
// line, where a colon in the parameter, as in "a:b", marks a pair.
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
    // A seed row appears only with two runs or more per row, so finding one tells that the runs
    // were replicated, and the columns marked Replicated may be shown.
    const bool replicated = std::any_of(rows.begin(), rows.end(), [](const IndexRow& row) {
        return GroupOf(row) == IndexGroup::Seed;
    });
    for (const IndexRow& row : rows) {
        const IndexGroup group = GroupOf(row);
        for (std::size_t c = 0; c < INDEX_COLUMNS.size(); ++c) {
            // Goes by the row's group, not by whether it holds a value, so a metric whose indices
            // were left empty still brings in its columns.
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
            // Field is a pointer to a member of IndexRow. One entry is added per row, empty or
            // not, so entry r of every column belongs to row r; IndicesCsv depends on that.
            values.push_back(row.*INDEX_COLUMNS[c].Field);
        }
        table.Indices.emplace_back(std::string(INDEX_COLUMNS[c].Name), std::move(values));
    }
    return table;
}

// Header and cells both come from the one IndexTable, so they cannot differ in number or order.
// With no rows the text is just the header of the three label columns.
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
