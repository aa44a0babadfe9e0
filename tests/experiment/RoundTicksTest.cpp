// SPDX-License-Identifier: MIT
#include "analysis/RoundTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pelloria {
namespace {

std::vector<std::string> Labels(const RoundTicks& ticks)
{
    std::vector<std::string> labels;
    for (const double value : ticks.Values()) {
        labels.push_back(ticks.Label(value));
    }
    return labels;
}

// The ticks of ranges an index chart meets: 0 always among them, round steps,
// both ends covered, and labels with the step's decimals and no remainder.
TEST(RoundTicks, AreRoundNumbersWithZeroAmongThem)
{
    const struct {
        double Low;
        double High;
        int Most;
        std::vector<std::string> Labels;
    } cases[] = {
        {0, 0.69, 6, {"0", "0.2", "0.4", "0.6", "0.8"}},
        // A sum that misses 0 by a rounding remainder.
        {5.551115123125783e-17, 1, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {-0.0434, 0.6879, 6, {"-0.2", "0", "0.2", "0.4", "0.6", "0.8"}},
        {-1, 1, 6, {"-1", "-0.5", "0", "0.5", "1"}},
        // Wholly below 0: widened up to it.
        {-0.3, -0.1, 6, {"-0.3", "-0.2", "-0.1", "0"}},
        {0.25, 0.3, 6, {"0", "0.1", "0.2", "0.3"}},
        {0, 37, 6, {"0", "10", "20", "30", "40"}},
        {0, 1800, 5, {"0", "500", "1000", "1500", "2000"}},
        {0, 0.0123, 6, {"0", "0.005", "0.01", "0.015"}},
        // Nothing to span, or nothing finite: 0..1.
        {0, 0, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {0, INFINITY, 6, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
    };
    for (const auto& known : cases) {
        const RoundTicks ticks(known.Low, known.High, known.Most);
        EXPECT_EQ(Labels(ticks), known.Labels) << known.Low << ".." << known.High;
        if (std::isfinite(known.High)) {
            EXPECT_LE(ticks.Low(), std::min(known.Low, 0.0));
            EXPECT_GE(ticks.High(), std::max(known.High, 0.0));
        }
        EXPECT_LE(ticks.Values().size(), static_cast<std::size_t>(known.Most));
    }
}

} // namespace
} // namespace pelloria
