// SPDX-License-Identifier: MIT
#include "Resampler.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// The 0.975 quantile of the standard normal distribution.
constexpr double Z_95 = 1.959963984540054;

} // namespace

// Fills the vector with indices drawn with replacement from 0 to size - 1, where its size on entry
// sets both the number of draws and their range. An empty vector draws nothing.
void Resampler::Draw(std::vector<std::size_t>& picks)
{
    const std::uint64_t size = picks.size();
    for (std::size_t& pick : picks) {
        pick = static_cast<std::size_t>(Engine() % size);
    }
}

// Makes the same draws as Draw, but tallies how often each index came up. For size 3, engine
// values 4, 7 and 2 give {0, 2, 1}.
void Resampler::Count(std::vector<double>& counts)
{
    std::fill(counts.begin(), counts.end(), 0.0);
    const std::uint64_t size = counts.size();
    for (std::uint64_t i = 0; i < size; ++i) {
        counts[static_cast<std::size_t>(Engine() % size)] += 1.0;
    }
}

// Estimates that are NaN or infinite are left out of both passes and of n. Estimates 1 and 3 give
// mean 2, squares 2 and a half-width of about 2.77.
std::optional<double> Resampler::HalfWidth(const std::vector<double>& estimates)
{
    double sum = 0;
    std::size_t n = 0;
    for (const double estimate : estimates) {
        if (std::isfinite(estimate)) {
            sum += estimate;
            ++n;
        }
    }
    // The divisor n - 1 below needs two finite estimates at least.
    if (n < 2) {
        return std::nullopt;
    }
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (const double estimate : estimates) {
        if (std::isfinite(estimate)) {
            squares += (estimate - mean) * (estimate - mean);
        }
    }
    return Z_95 * std::sqrt(squares / static_cast<double>(n - 1));
}

} // namespace pelloria
