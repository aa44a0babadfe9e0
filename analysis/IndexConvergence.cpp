// SPDX-License-Identifier: MIT
#include "analysis/IndexConvergence.h"

#include "analysis/IntervalBound.h"
#include "analysis/MorrisIndices.h"
#include "analysis/ReplicateRows.h"
#include "analysis/SobolIndices.h"
#include "design/SaltelliSample.h"

#include <stdexcept>

namespace pelloria {

namespace {

// An index followed, and the field of its interval.
struct Followed {
    // Pointers to members, so that one loop can read any followed index and its interval from a
    // row.
    std::optional<double> IndexRow::*Value;
    std::optional<double> IndexRow::*Conf;
};

// Finds the name by comparing member pointers, so the names here are those of INDEX_COLUMNS. A
// followed index missing from that table throws.
std::string_view ColumnName(std::optional<double> IndexRow::*field)
{
    for (const IndexColumn& column : INDEX_COLUMNS) {
        if (column.Field == field) {
            return column.Name;
        }
    }
    throw std::logic_error("an index with no column");
}

} // namespace

// Estimates the indices again on the first part of the base points, once for each divisor, and
// collects the results by metric, setting and index. The replicate rows are built once from all
// runs and then cut, so each share reuses runs already made.
std::vector<IndexConvergence> IndexConvergences(const Design& design, std::int64_t runs,
                                                const std::vector<MetricColumn>& metrics)
{
    const DesignMethod method = design.Spec.Method;
    if (method != DesignMethod::Sobol && method != DesignMethod::Morris) {
        return {};
    }
    const std::size_t k = design.Spec.Vary.size();
    // The rows that belong together: a Morris trajectory over k settings has k + 1, so 4 for three
    // settings. Shares are cut at whole blocks, since the estimators need complete ones.
    const std::size_t block = method == DesignMethod::Morris
                                  ? k + 1
                                  : SaltelliSample::RowsPerPoint(k, design.Spec.SecondOrder);
    const std::size_t rows = design.Values.size();
    if (k == 0 || rows % block != 0) {
        throw std::invalid_argument("a design's rows are not whole base points");
    }
    std::vector<ReplicateRows> replicates;
    std::vector<bool> skipped;
    for (const MetricColumn& metric : metrics) {
        if (metric.Values.size() != rows * static_cast<std::size_t>(runs)) {
            throw std::invalid_argument(metric.Name + " has " +
                                        std::to_string(metric.Values.size()) + " runs, not " +
                                        std::to_string(rows * static_cast<std::size_t>(runs)));
        }
        replicates.push_back(ReplicateRows::Of(metric.Values, runs));
        // Decided once on all the rows, so a metric is either followed at every share or at none.
        skipped.push_back(EmptyRuns(metric) != 0 || replicates.back().TooFewDiffer());
    }
    std::vector<Followed> followed;
    if (method == DesignMethod::Morris) {
        followed.push_back({&IndexRow::MuStar, &IndexRow::MuStarConf});
    } else {
        followed.push_back({&IndexRow::S1, &IndexRow::S1Conf});
        followed.push_back({&IndexRow::ST, &IndexRow::STConf});
        // The indices of the settings alone are followed just when each row has replicates.
        if (runs >= 2) {
            followed.push_back({&IndexRow::S1Settings, &IndexRow::S1SettingsConf});
            followed.push_back({&IndexRow::STSettings, &IndexRow::STSettingsConf});
        }
    }

    // out[(m * k + setting) * followed.size() + f]
    std::vector<IndexConvergence> out;
    // This nesting fixes the layout that the index further down relies on. With k = 3 and two
    // followed indices, metric 1, setting 2, index 1 is at (1 * 3 + 2) * 2 + 1 = 11.
    for (std::size_t m = 0; m < metrics.size(); ++m) {
        for (std::size_t c = 0; c < k; ++c) {
            for (const Followed& index : followed) {
                out.push_back({metrics[m].Name,
                               design.Spec.Vary[c].Name,
                               std::string(ColumnName(index.Value)),
                               {}});
            }
        }
    }
    const std::size_t points = rows / block;
    for (const std::size_t divisor : CONVERGENCE_DIVISORS) {
        // Whole division drops the remainder: 10 points with a divisor of 4 give 2. A share of
        // fewer than two points is passed over.
        const std::size_t count = points / divisor;
        if (count < 2) {
            continue;
        }
        // A design cut to its first count points. Samples must shrink along with the rows, so that
        // the specification agrees with the values handed to the estimators.
        Design first;
        first.Spec = design.Spec;
        first.Spec.Samples = static_cast<std::int64_t>(count);
        const auto end = static_cast<std::ptrdiff_t>(count * block);
        first.Values.assign(design.Values.begin(), design.Values.begin() + end);
        if (!design.Unit.empty()) {
            first.Unit.assign(design.Unit.begin(), design.Unit.begin() + end);
        }
        std::vector<ReplicateRows> firstRows;
        for (const ReplicateRows& of : replicates) {
            firstRows.push_back(of.First(count * block));
        }
        const std::vector<std::vector<IndexRow>> estimated =
            method == DesignMethod::Morris ? MorrisIndices(first, firstRows, skipped)
                                           : SobolIndices(first, firstRows, skipped);
        for (std::size_t m = 0; m < metrics.size(); ++m) {
            if (skipped[m]) {
                continue;
            }
            for (std::size_t c = 0; c < k; ++c) {
                const IndexRow& row = estimated[m][c];
                for (std::size_t f = 0; f < followed.size(); ++f) {
                    ConvergencePoint point;
                    point.Points = static_cast<std::int64_t>(count);
                    // An interval too wide leaves Value and Conf unset but still adds the point,
                    // so the gap shows at its point count. Morris values are kept whatever their
                    // width.
                    if (method == DesignMethod::Morris || !TooWide(row.*followed[f].Conf)) {
                        point.Value = row.*followed[f].Value;
                        point.Conf = row.*followed[f].Conf;
                    }
                    out[(m * k + c) * followed.size() + f].Points.push_back(point);
                }
            }
        }
    }
    // Removes the entries that got no point, those of skipped metrics or of a design too small for
    // any share.
    std::erase_if(out, [](const IndexConvergence& index) { return index.Points.empty(); });
    return out;
}

} // namespace pelloria
