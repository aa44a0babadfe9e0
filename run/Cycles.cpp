// SPDX-License-Identifier: MIT
#include "run/Cycles.h"

#include <algorithm>
#include <vector>

namespace pelloria {

namespace {

// n * sum(x^2) - sum(x)^2 reaches 2^80 for 2^31 counts of 512.
__extension__ typedef __int128 Wide;

// The median of whole numbers, exact: with an even count, the mean of the middle two.
double Median(std::vector<std::int64_t>& values)
{
    // Needs at least one value, and reorders the caller's vector.
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half),
                     values.end());
    const auto upper = static_cast<double>(values[half]);
    if (values.size() % 2 == 1) {
        return upper;
    }
    // nth_element leaves nothing greater than the upper middle value before it, so the largest
    // there is the lower middle one. For {4, 1, 3, 2}, upper is 3, lower is 2 and the median 2.5.
    const auto lower = static_cast<double>(
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half)));
    return (lower + upper) / 2;
}

} // namespace

Cycles Cycles::Of(std::span<const std::uint16_t> counts)
{
    const auto n = static_cast<std::int64_t>(counts.size());
    std::int64_t sum = 0;
    Wide squares = 0;
    for (const std::uint16_t count : counts) {
        sum += count;
        squares += Wide{count} * count;
    }
    // s^2 = variance / n^2, and x < m - s/2 reads 2 (sum - n x) > sqrt(variance).
    const Wide variance = Wide{n} * squares - Wide{sum} * sum;
    const auto below = [&](std::int64_t count) {
        // This is n times the distance below the mean. Its sign is tested first because squaring
        // would lose it and let counts far above the mean pass.
        const std::int64_t under = sum - n * count;
        return under > 0 && 4 * Wide{under} * under > variance;
    };
    const auto reaches = [&](std::int64_t count) { return n * count >= sum; };

    std::vector<std::int64_t> periods;
    std::vector<std::int64_t> ranges;
    std::optional<std::int64_t> lastCrossing;
    bool armed = false;
    // Counts before the first crossing enter these too, but are discarded there, as no cycle is
    // open yet.
    std::int64_t low = 0;
    std::int64_t high = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t count = counts[static_cast<std::size_t>(i)];
        // The crossing is handled before this count joins the range, since it belongs to the new
        // cycle. For counts 0, 4, 0, 4, 0, 4 the mean is 2 and the crossings fall at 1, 3 and 5:
        // periods 2 and 2, ranges 4 and 4, so Period is 2 and Amplitude 2.
        if (armed && reaches(count)) {
            armed = false;
            if (lastCrossing) {
                periods.push_back(i - *lastCrossing);
                ranges.push_back(high - low);
            }
            lastCrossing = i;
            low = count;
            high = count;
        }
        if (below(count)) {
            armed = true;
        }
        low = std::min(low, count);
        high = std::max(high, count);
    }
    Cycles cycles;
    if (periods.size() >= 2) {
        cycles.Period = Median(periods);
        cycles.Amplitude = Median(ranges) / 2;
    }
    return cycles;
}

} // namespace pelloria
