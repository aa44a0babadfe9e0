// SPDX-License-Identifier: MIT
#include "run/Cycles.h"
#include "run/RunConfig.h"
#include "run/RunStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace pelloria;

namespace {

// `low` for `lowSteps`, then `high` for `highSteps`, `cycles` times.
std::vector<std::uint16_t> Square(std::uint16_t low, std::uint16_t high, int lowSteps,
                                  int highSteps, int cycles)
{
    std::vector<std::uint16_t> counts;
    for (int c = 0; c < cycles; ++c) {
        counts.insert(counts.end(), static_cast<std::size_t>(lowSteps), low);
        counts.insert(counts.end(), static_cast<std::size_t>(highSteps), high);
    }
    return counts;
}

TEST(Cycles, ASquareWaveHasItsPeriodAndHalfItsRange)
{
    // Six rises from 2 to 12, one every 20 steps: five whole cycles.
    const Cycles cycles = Cycles::Of(Square(2, 12, 10, 10, 6));
    EXPECT_EQ(cycles.Period, 20.0);
    EXPECT_EQ(cycles.Amplitude, 5.0);
}

// Each cycle runs from one crossing up to the step before the next, and an even
// number of them has the mean of its middle two for a median.
TEST(Cycles, TheMediansOfAnEvenNumberOfCyclesAreTheMeansOfTheMiddleTwo)
{
    std::vector<std::uint16_t> counts = Square(0, 20, 5, 5, 1);
    const std::vector<std::uint16_t> second = Square(4, 20, 10, 10, 1);
    counts.insert(counts.end(), second.begin(), second.end());
    counts.push_back(0);
    counts.push_back(20);
    // Crossings at 5, 20 and 31: periods 15 and 11, ranges 16 (from 4 to 20, the
    // crossing at 20 in the next cycle) and 20.
    const Cycles cycles = Cycles::Of(counts);
    EXPECT_EQ(cycles.Period, 13.0);
    EXPECT_EQ(cycles.Amplitude, 9.0);
}

// Noise about the mean starts no cycle: only a fall below the mean less half the
// deviation arms the next crossing.
TEST(Cycles, ANoisySineHasTheSinesPeriodAndAmplitude)
{
    constexpr int PERIOD = 250;
    std::vector<std::uint16_t> counts;
    std::uint32_t noise = 12345;
    for (int t = 0; t < 12 * PERIOD; ++t) {
        noise = noise * 1664525u + 1013904223u;
        const int jitter = static_cast<int>(noise >> 28) - 8; // -8 .. 7
        const double wave = 40 * std::sin(2 * std::numbers::pi * t / PERIOD);
        counts.push_back(static_cast<std::uint16_t>(100 + std::lround(wave) + jitter));
    }
    std::int32_t upward = 0;
    for (std::size_t t = 1; t < counts.size(); ++t) {
        upward += counts[t - 1] < 100 && counts[t] >= 100;
    }
    ASSERT_GT(upward, 40) << "the noise crosses the mean many times a cycle";
    const Cycles cycles = Cycles::Of(counts);
    ASSERT_TRUE(cycles.Period && cycles.Amplitude);
    EXPECT_NEAR(*cycles.Period, PERIOD, 3);
    // Half the range of the wave and its noise: 40 and up to 7.5 more.
    EXPECT_GE(*cycles.Amplitude, 40);
    EXPECT_LE(*cycles.Amplitude, 48);
}

TEST(Cycles, TooFewCrossingsOrNoneGiveNothing)
{
    const std::vector<std::uint16_t> constant(1000, 37);
    const std::vector<std::vector<std::uint16_t>> none{
        {},
        constant,
        // Two rises: one cycle.
        Square(2, 12, 10, 10, 2),
        // The mean less half the deviation is 0 exactly here, and no count is
        // below it: compared in floating point, it could be either side.
        Square(0, 1, 4, 1, 10),
    };
    for (const std::vector<std::uint16_t>& counts : none) {
        const Cycles cycles = Cycles::Of(counts);
        EXPECT_FALSE(cycles.Period) << counts.size() << " counts";
        EXPECT_FALSE(cycles.Amplitude) << counts.size() << " counts";
    }
    // Three rises: two cycles.
    EXPECT_EQ(Cycles::Of(Square(2, 12, 10, 10, 3)).Period, 20.0);
}

RunStatistics Measured(std::int64_t from, const std::vector<std::uint16_t>& pbowls,
                       std::int32_t cbowls, std::int64_t steps)
{
    RunConfig config;
    config.MetricsFrom = from;
    config.Metrics = {{MetricKind::PBowls, MetricQuantity::Period}};
    RunStatistics statistics(config);
    for (std::int64_t step = 0; step <= steps; ++step) {
        const auto at = static_cast<std::size_t>(step);
        statistics.OnSample(step, at < pbowls.size() ? pbowls[at] : 0, cbowls);
    }
    statistics.OnFinished();
    return statistics;
}

// The window runs from the first step measured to the last at which both kinds
// live; the run goes on after it.
TEST(RunStatistics, MeasuresTheCyclesAndTheWindowWhileBothKindsLive)
{
    // Ten cycles of 20 steps, then the PBOWLs die out at step 200.
    const std::vector<std::uint16_t> pbowls = Square(2, 12, 10, 10, 10);
    const RunStatistics whole = Measured(0, pbowls, 5, 260);
    EXPECT_EQ(whole.PBowls.Period, 20.0);
    EXPECT_EQ(whole.PBowls.Amplitude, 5.0);
    EXPECT_FALSE(whole.CBowls.Period) << "a constant count has no cycles";
    EXPECT_EQ(whole.CoexistSteps, 200);
    EXPECT_FALSE(whole.Coexist);
    EXPECT_EQ(whole.Steps, 260);
    EXPECT_EQ(whole.PBowls.FirstExtinctStep, 200);
    EXPECT_EQ(whole.PBowls.Min, 0);

    // From step 140 on: the rises at 150, 170 and 190 are two cycles.
    const RunStatistics late = Measured(140, pbowls, 5, 260);
    EXPECT_EQ(late.PBowls.Period, 20.0);
    EXPECT_EQ(late.CoexistSteps, 60);
    EXPECT_EQ(late.PBowls.Samples, 121);
    // From step 150 on, high already, the first rise is at 170: one cycle.
    EXPECT_FALSE(Measured(150, pbowls, 5, 260).PBowls.Period);

    // A run that ends before the first step measured measures nothing, but its
    // final counts and its extinct steps, which count from step 0.
    const RunStatistics none = Measured(300, pbowls, 5, 260);
    EXPECT_FALSE(none.PBowls.Measured());
    EXPECT_FALSE(none.CBowls.Measured());
    EXPECT_FALSE(none.PBowls.Period);
    EXPECT_EQ(none.CoexistSteps, 0);
    EXPECT_EQ(none.PBowls.FirstExtinctStep, 200);
    EXPECT_EQ(none.CBowls.Final, 5);
}

} // namespace
