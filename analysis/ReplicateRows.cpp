// SPDX-License-Identifier: MIT
#include "analysis/ReplicateRows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pelloria {

// Reduces a flat list of run values to a mean per design row and, with two or more runs a row, a
// sum of squared deviations. The noise and spread figures are then computed from these alone,
// without the runs. Empty Squares mark a single run per row, and the variance methods then give 0.
ReplicateRows ReplicateRows::Of(const std::vector<double>& values, std::int64_t runs)
{
    // The test for runs below 1 comes first, as the remainder would otherwise divide by zero.
    if (runs < 1 || values.size() % static_cast<std::size_t>(runs) != 0) {
        throw std::invalid_argument(std::to_string(values.size()) + " runs are not whole rows of " +
                                    std::to_string(runs));
    }
    const auto replicates = static_cast<std::size_t>(runs);
    ReplicateRows rows;
    rows.Runs = runs;
    rows.Means.resize(values.size() / replicates);
    if (replicates >= 2) {
        rows.Squares.resize(rows.Means.size());
    }
    for (std::size_t row = 0; row < rows.Means.size(); ++row) {
        // The runs of a row lie side by side: with 3 runs a row, row 2 starts at value 6.
        const double* of = values.data() + row * replicates;
        double sum = 0;
        for (std::size_t replicate = 0; replicate < replicates; ++replicate) {
            sum += of[replicate];
        }
        const double mean = sum / static_cast<double>(replicates);
        rows.Means[row] = mean;
        if (replicates >= 2) {
            double squares = 0;
            for (std::size_t replicate = 0; replicate < replicates; ++replicate) {
                squares += (of[replicate] - mean) * (of[replicate] - mean);
            }
            rows.Squares[row] = squares;
        }
    }
    return rows;
}

// `count` must not exceed the number of rows.
ReplicateRows ReplicateRows::First(std::size_t count) const
{
    ReplicateRows first;
    first.Runs = Runs;
    first.Means.assign(Means.begin(), Means.begin() + static_cast<std::ptrdiff_t>(count));
    if (!Squares.empty()) {
        first.Squares.assign(Squares.begin(), Squares.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return first;
}

// Pools the rows, each with Runs - 1 degrees of freedom: squares 14 and 2 from 3 runs each give 16
// / (2 * 2) = 4.
double ReplicateRows::WithinVariance() const
{
    if (Squares.empty()) {
        return 0;
    }
    double sum = 0;
    for (const double squares : Squares) {
        sum += squares;
    }
    return sum / (static_cast<double>(Squares.size()) * static_cast<double>(Runs - 1));
}

double ReplicateRows::MeanNoise() const
{
    return WithinVariance() / static_cast<double>(Runs);
}

// Counts the rows outside the largest group of exactly equal means: 1, 1, 1, 2, 3 gives 2.
std::size_t ReplicateRows::Differing() const
{
    std::vector<double> sorted = Means;
    std::sort(sorted.begin(), sorted.end());
    std::size_t most = 0;
    for (std::size_t first = 0; first < sorted.size();) {
        std::size_t last = first;
        while (last < sorted.size() && sorted[last] == sorted[first]) {
            ++last;
        }
        most = std::max(most, last - first);
        first = last;
    }
    return sorted.size() - most;
}

bool ReplicateRows::TooFewDiffer() const
{
    const std::size_t rows = Means.size();
    const std::size_t few = std::max(
        FEW_ROWS, static_cast<std::size_t>(std::ceil(FEW_SHARE * static_cast<double>(rows))));
    // Too few differ only if the most common mean holds more than half of the rows
    // (few is at most half of them, or all of a design of fewer than 2 * FEW_ROWS
    // rows), and then it is the one value that a majority vote leaves, found in
    // one pass, without the sort that Differing needs.
    if (2 * few > rows) {
        return Differing() < few;
    }
    // Means 5, 5, 2, 5 take the votes through 1, 2, 1, 2 and leave 5, which 3 of the 4 rows hold.
    double candidate = 0;
    std::size_t votes = 0;
    for (const double mean : Means) {
        if (votes == 0) {
            candidate = mean;
            votes = 1;
        } else if (mean == candidate) {
            ++votes;
        } else {
            --votes;
        }
    }
    // The vote leaves some candidate even when no mean has a majority, so its rows are counted. If
    // it holds half or fewer, at least half differ, which is no less than few, and the result is
    // false.
    const auto held = static_cast<std::size_t>(std::count(Means.begin(), Means.end(), candidate));
    return rows - held < few;
}

} // namespace pelloria
