// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelloria {

// One metric's runs seen row by row (run = row * runs + replicate): each design
// row's mean over its runs and, with two runs or more, the sum of its runs' squared
// deviations from that mean, from which the seed's noise is estimated.
struct ReplicateRows {
    std::int64_t Runs = 1;
    std::vector<double> Means;
    // Per row; empty with one run per row.
    std::vector<double> Squares;

    // Throws std::invalid_argument when `values` is not whole rows of `runs`.
    static ReplicateRows Of(const std::vector<double>& values, std::int64_t runs);

    // The rows that are the first `count` rows.
    ReplicateRows First(std::size_t count) const;

    // The variance of one run about its row's mean, pooled over the rows with
    // ddof 1 in each (R - 1 degrees of freedom per row): unbiased for the seed's
    // noise whatever the rows' means. 0 with one run per row.
    double WithinVariance() const;
    // The noise of one row's mean over its runs: WithinVariance() / Runs.
    double MeanNoise() const;

    // How many rows' means differ from the most common mean.
    std::size_t Differing() const;
    // Whether the row means are too nearly all alike for the settings' indices:
    // fewer than FEW_ROWS, or than FEW_SHARE of the rows, differ from the most
    // common mean. The estimates then rest on a handful of rows, and a bootstrap
    // resample that picks none of them leaves a variance of 0 under a ratio. A
    // small design whose few differing rows are a fair share of it is analysed,
    // its intervals saying how little they tell.
    bool TooFewDiffer() const;
    static constexpr std::size_t FEW_ROWS = 5;
    static constexpr double FEW_SHARE = 0.01;
};

} // namespace pelloria
