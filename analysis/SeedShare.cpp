// SPDX-License-Identifier: MIT
#include "analysis/SeedShare.h"

#include "analysis/Resampler.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

namespace {

// One metric's terms per row: its centred mean, that squared, and its runs'
// squared deviations from the mean.
constexpr std::size_t TERMS = 3;

// Takes the three summed terms of one metric. Two rows with runs 1, 3 and 5, 7 have means 2 and 6,
// centred -2 and 2, so the sums are 0, 8 and 4. Then within is 4 / 2 = 2, between 8, settings 8 -
// 2 / 2 = 7, and the share 2 / 9. It needs two runs or more, as runs - 1 is a divisor.
double ShareFromSums(const double* sums, double rows, std::int64_t runs)
{
    const double within = sums[2] / (rows * static_cast<double>(runs - 1));
    // Over all rows the centred means add up to about 0, but a resample's picks need not, so the
    // squared sum still has to be taken off.
    const double between = rows >= 2 ? (sums[1] - sums[0] * sums[0] / rows) / (rows - 1) : 0.0;
    const double settings = std::max(0.0, between - within / static_cast<double>(runs));
    const double whole = within + settings;
    // NaN marks a share that has no meaning because nothing varies; Of leaves such a point
    // estimate empty and HalfWidth passes over it.
    return whole > 0 ? within / whole : std::nan("");
}

} // namespace

std::vector<SeedShare> SeedShare::Of(const std::vector<ReplicateRows>& rows, std::uint64_t seed,
                                     std::size_t resamples)
{
    // The first metric sets the row count for all, so every entry must cover the same rows.
    const std::size_t count = rows.empty() ? 0 : rows.front().Means.size();
    const std::size_t width = rows.size() * TERMS;
    std::vector<double> table(count * width);
    for (std::size_t m = 0; m < rows.size(); ++m) {
        // Centred, so that the sums of squares keep their digits for a metric whose
        // mean is far from 0.
        double centre = 0;
        for (const double mean : rows[m].Means) {
            centre += mean;
        }
        centre /= static_cast<double>(count);
        for (std::size_t r = 0; r < count; ++r) {
            const double mean = rows[m].Means[r] - centre;
            double* into = table.data() + r * width + m * TERMS;
            into[0] = mean;
            into[1] = mean * mean;
            into[2] = rows[m].Squares[r];
        }
    }
    std::vector<double> full(width, 0.0);
    for (std::size_t r = 0; r < count; ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            full[c] += table[r * width + c];
        }
    }
    // One table holds all metrics side by side, so a resample picks the same rows for each of
    // them.
    const std::vector<double> sums = Resampler(seed).Sums(table, width, resamples);
    const auto n = static_cast<double>(count);
    std::vector<SeedShare> out;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        SeedShare share;
        const double point = ShareFromSums(full.data() + m * TERMS, n, rows[m].Runs);
        if (std::isfinite(point)) {
            share.Share = point;
        }
        std::vector<double> drawn;
        for (std::size_t r = 0; r < resamples; ++r) {
            drawn.push_back(ShareFromSums(sums.data() + r * width + m * TERMS, n, rows[m].Runs));
        }
        share.Conf = Resampler::HalfWidth(drawn);
        out.push_back(share);
    }
    return out;
}

} // namespace pelloria
