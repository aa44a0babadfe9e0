// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pelloria {

// The cycles of one kind's count over a window of steps. With m the window's mean
// count and s its standard deviation (over all its n counts, divided by n), a
// cycle begins at an upward crossing of m: a step whose count is m or more, when
// the count has been below m - s/2 at some step since the last crossing (or since
// the window began), so that noise about m starts no cycle. The thresholds are
// compared exactly, in whole numbers.
struct Cycles {
    // The median of the steps between successive crossings.
    std::optional<double> Period;
    // The median, over the cycles from one crossing up to the step before the next,
    // of half the range of the counts within the cycle.
    std::optional<double> Amplitude;

    // Both are none with fewer than three crossings: one cycle is not yet a
    // rhythm. A constant count has none.
    static Cycles Of(std::span<const std::uint16_t> counts);
};

} // namespace pelloria
