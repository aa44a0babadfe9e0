// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"
#include "design/Design.h"
#include "run/RunMetric.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

// One analysed quantity of the runs: its summary column name and one value per
// run, in run order (run = row * runs + replicate).
struct MetricColumn {
    std::string Name;
    std::vector<double> Values;
};

// The values of `metrics` (SummaryMetrics) of each run, in their order, as the
// summary's cells give them; NaN for an empty cell. The extinct steps become
// pbowls_extinct and cbowls_extinct: 1 for a run in which the kind died out, else
// 0, so that a row's mean is the share of its runs that died out; coexist is 1 or
// 0 already, and its row mean the share of runs in which both kinds live to the end.
std::vector<MetricColumn> MetricColumns(const std::vector<RunStatistics>& runs,
                                        const std::vector<RunMetric>& metrics);
// The runs whose value of the metric is empty (NaN).
std::size_t EmptyRuns(const MetricColumn& metric);

// The indices of every metric over a design of `runs` replicates per row, each
// row analysed by its mean over its replicates: Sobol S1, ST (and S2 with second
// order), Morris mu, mu*, sigma, or for lhs and file designs PRCC; then with runs >= 2 the
// settings' indices with the seed's noise taken out (SobolIndices, MorrisIndices) and the seed's
// share (SeedShare), resampled with the design's seed. Every design supports what IndicesSupported
// says. A metric that is the same in every run, or whose row means are too nearly all alike
// (ReplicateRows::TooFewDiffer), gets empty settings' indices and one line in `warnings`; so does a
// share or correlation whose interval is wider than MAX_HALF_WIDTH (DropWideIntervals), and a
// metric some runs have no value of (EmptyRuns) gets neither indices nor a seed's share. Throws
// std::invalid_argument when the metric columns do not match the design's rows
// times runs.
std::vector<IndexRow> AnalyseDesign(const Design& design, std::int64_t runs,
                                    const std::vector<MetricColumn>& metrics,
                                    std::vector<std::string>& warnings);

// The seed's share of every metric over any `runs` >= 2 replicates per row (a grid
// sweep's too), with its interval from `resamples` bootstrap resamples of the rows
// drawn with `seed` (SeedShare). `method` fills the rows' method column.
std::vector<IndexRow> SeedShares(std::string_view method, std::int64_t runs,
                                 const std::vector<MetricColumn>& metrics, std::uint64_t seed,
                                 std::int32_t resamples, std::vector<std::string>& warnings);

// The kind of a row: the seed's, a pair's (second-order Sobol), a Morris row's,
// else a first-order Sobol row's.
IndexGroup GroupOf(const IndexRow& row);

// The indices as columns: metric, method and parameter, then each index that some
// row uses, in the order of INDEX_COLUMNS; a row's empty index has no value.
struct IndexTable {
    std::vector<std::string> Metric;
    std::vector<std::string> Method;
    std::vector<std::string> Parameter;
    std::vector<std::pair<std::string, std::vector<std::optional<double>>>> Indices;
};
IndexTable IndexColumns(const std::vector<IndexRow>& rows);

// The text of --indices: one header of the columns the rows use, metric, method,
// parameter, then the index columns in the order of INDEX_COLUMNS; a cell a row
// does not use is empty.
std::string IndicesCsv(const std::vector<IndexRow>& rows);

} // namespace pelloria
