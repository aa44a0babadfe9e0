// SPDX-License-Identifier: MIT
#include "analysis/Resampler.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// Resamples weighed together, so that each point's terms are read once per batch
// rather than once per resample.
constexpr std::size_t BATCH = 8;

// The 0.975 quantile of the standard normal distribution.
constexpr double Z_95 = 1.959963984540054;

} // namespace

// The vector's length is both the number of draws and the range of the indices, so the caller
// sizes it first. With an empty vector the loop never runs and the modulo by zero is never
// reached.
void Resampler::Draw(std::vector<std::size_t>& picks)
{
    const std::uint64_t size = picks.size();
    for (std::size_t& pick : picks) {
        pick = static_cast<std::size_t>(Engine() % size);
    }
}

// Takes one engine step per draw, as Draw does, so from the same engine state it tallies the very
// picks Draw would list: picks 2, 0, 2 of three points give counts 1, 0, 2.
void Resampler::Count(std::vector<double>& counts)
{
    std::fill(counts.begin(), counts.end(), 0.0);
    const std::uint64_t size = counts.size();
    for (std::uint64_t i = 0; i < size; ++i) {
        counts[static_cast<std::size_t>(Engine() % size)] += 1.0;
    }
}

std::vector<double> Resampler::Sums(const std::vector<double>& table, std::size_t width,
                                    std::size_t resamples)
{
    const std::size_t points = width == 0 ? 0 : table.size() / width;
    std::vector<double> sums(resamples * width, 0.0);
    std::vector<std::vector<double>> counts(BATCH, std::vector<double>(points));
    for (std::size_t first = 0; first < resamples; first += BATCH) {
        const std::size_t batch = std::min(BATCH, resamples - first);
        // The whole batch is drawn in resample order before any row is read, so the value of BATCH
        // does not change which rows a resample gets. With 20 resamples the batches are 8, 8 and
        // 4.
        for (std::size_t r = 0; r < batch; ++r) {
            Count(counts[r]);
        }
        for (std::size_t s = 0; s < points; ++s) {
            const double* row = table.data() + s * width;
            for (std::size_t r = 0; r < batch; ++r) {
                const double weight = counts[r][s];
                // Besides saving work, the skip keeps a NaN or infinite term of an unpicked row
                // out of the sum, as 0 times either is NaN.
                if (weight == 0) {
                    continue;
                }
                double* into = sums.data() + (first + r) * width;
                for (std::size_t c = 0; c < width; ++c) {
                    into[c] += weight * row[c];
                }
            }
        }
    }
    return sums;
}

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
    // One finite estimate would make the divisor n - 1 zero. For 1, 3 and NaN, n is 2, the mean 2
    // and the result 1.96 * sqrt(2 / 1), about 2.77.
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
