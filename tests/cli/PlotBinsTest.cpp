// SPDX-License-Identifier: MIT
#include "modules/charts/ColumnBins.h"
#include "modules/charts/PhaseTrace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace pelloria;

namespace {

using Column = ColumnBins::Column;

// Checks how long runs are reduced to a bounded number of plot points without losing extremes. A
// table of short count sequences goes through ColumnBins and is compared column by column, and a
// run of the greatest 32-bit length checks the step arithmetic. PhaseTrace gets a long, flat run
// with a single odd step, which must survive the reduction along with both ends.
struct BinCase {
    std::string Name;
    std::vector<std::int32_t> Counts; // for steps 0 .. N
    // An upper limit: with fewer samples than columns, each sample gets a column of its own and no
    // empty ones are returned.
    std::int32_t Columns;
    std::vector<Column> Expected;
};

// Names each case in test listings.
void PrintTo(const BinCase& c, std::ostream* out)
{
    *out << c.Name;
}

// When the samples do not divide evenly the columns differ by at most one step: UnevenSplit puts 7
// samples in 3 columns as steps 0-2, 3-4 and 5-6.
const BinCase BinCases[] = {
    {"Constant",
     std::vector<std::int32_t>(12, 7),
     4,
     {{0, 2, 7, 7}, {3, 5, 7, 7}, {6, 8, 7, 7}, {9, 11, 7, 7}}},
    {"SingleSpike",
     {5, 5, 5, 5, 5, 90, 5, 5, 5, 5},
     3,
     {{0, 3, 5, 5}, {4, 6, 5, 90}, {7, 9, 5, 5}}},
    {"DropToZero", {30, 31, 32, 0, 33, 34, 35, 36}, 2, {{0, 3, 0, 32}, {4, 7, 33, 36}}},
    {"UnevenSplit", {1, 2, 3, 4, 5, 6, 7}, 3, {{0, 2, 1, 3}, {3, 4, 4, 5}, {5, 6, 6, 7}}},
    {"FewerStepsThanColumns", {4, 9, 2}, 600, {{0, 0, 4, 4}, {1, 1, 9, 9}, {2, 2, 2, 2}}},
    {"OneStep", {12, 0}, 1200, {{0, 0, 12, 12}, {1, 1, 0, 0}}},
    {"NoStep", {8}, 1200, {{0, 0, 8, 8}}},
};

class Binning : public ::testing::TestWithParam<BinCase> {};

TEST_P(Binning, KeepsEachColumnsRange)
{
    const BinCase& c = GetParam();
    // The constructor takes the last step, not the number of samples, hence the minus one: 12
    // counts are steps 0 to 11.
    ColumnBins bins(static_cast<std::int64_t>(c.Counts.size()) - 1, c.Columns);
    for (std::size_t step = 0; step < c.Counts.size(); ++step) {
        bins.Add(static_cast<std::int64_t>(step), c.Counts[step]);
    }
    const std::vector<Column> columns = bins.Columns();
    ASSERT_EQ(columns.size(), c.Expected.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].FirstStep, c.Expected[i].FirstStep) << "column " << i;
        EXPECT_EQ(columns[i].LastStep, c.Expected[i].LastStep) << "column " << i;
        EXPECT_EQ(columns[i].Min, c.Expected[i].Min) << "column " << i;
        EXPECT_EQ(columns[i].Max, c.Expected[i].Max) << "column " << i;
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Binning, ::testing::ValuesIn(BinCases),
                         [](const auto& info) { return info.param.Name; });

TEST(Binning, LongestRunKeepsItsColumnsAndEveryStep)
{
    // The largest 32-bit signed value; counting step 0 as well makes one sample more than 32 bits
    // can hold.
    constexpr std::int64_t steps = 2147483647;
    ColumnBins bins(steps, 1200);
    bins.Add(0, 3);
    bins.Add(steps / 2, 0);
    bins.Add(steps, 9);
    const std::vector<Column> columns = bins.Columns();
    // Only three of the 1200 columns receive a sample, and only those come back.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns.front().FirstStep, 0);
    EXPECT_EQ(columns[1].Min, 0);
    EXPECT_LE(columns[1].FirstStep, steps / 2);
    EXPECT_GE(columns[1].LastStep, steps / 2);
    EXPECT_EQ(columns.back().LastStep, steps);
    EXPECT_EQ(columns.back().Max, 9);
}

TEST(PhaseTrace, KeepsAOneStepExcursionAndBothEnds)
{
    constexpr std::int64_t steps = 100000;
    PhaseTrace trace(steps, 64);
    for (std::int64_t step = 0; step <= steps; ++step) {
        const bool excursion = step == 54321;
        trace.Add(step, excursion ? 0 : 30, excursion ? 44 : 10);
    }
    const std::vector<PhaseTrace::Point> points = trace.Points();
    EXPECT_LE(points.size(), 64u * 6);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().Step, 0);
    EXPECT_EQ(points.back().Step, steps);
    bool found = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            // Strict order also shows that no step is kept twice, even if it is an extreme in more
            // than one way.
            EXPECT_LT(points[i - 1].Step, points[i].Step);
        }
        found =
            found || (points[i].Step == 54321 && points[i].PBowls == 0 && points[i].CBowls == 44);
    }
    EXPECT_TRUE(found);
}

} // namespace
