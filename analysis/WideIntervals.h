// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

struct ReportInput;

// The intervals of the main indices too wide to read them by, and the N that
// would narrow the widest to the limit at the usual 1/sqrt(N) rate, rounded up to
// what the design takes (a power of two for sobol).
class WideIntervals {
public:
    // The widest half-width that reads: in an index's own units, and for mu* as a
    // share of the largest mu* of its metric.
    static constexpr double LIMIT = 0.1;

    // Over some rows of the report: one metric's, or the seed rows of all.
    WideIntervals(const ReportInput& input, const std::vector<IndexRow>& rows);

    // Whether `field` is a main index's interval and wider than the limit in `row`.
    bool Wide(const IndexRow& row, IndexField field) const;
    // A line on the wide intervals and the N that would narrow them; empty when
    // none is wide.
    std::string Note() const;

private:
    // The interval's half-width on the scale the limit applies to.
    std::optional<double> Scaled(const IndexRow& row, IndexField field) const;

    const ReportInput& Input;
    const std::vector<IndexRow>& Rows;
    double MuStarScale = 1;
};

} // namespace pelloria
