// SPDX-License-Identifier: MIT
#include "analysis/PrimBoxes.h"
#include "design/DesignRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelloria {
namespace {

// Rows uniform in the unit cube of three settings, the third inert; the outcome
// holds inside [0.2, 0.5] x [0.6, 0.9] with 90 % probability and outside with 5 %.
PrimRows SquareRows(std::size_t count, std::uint64_t seed)
{
    // One generator serves the whole table, four draws to a row: three coordinates, then the
    // outcome. Braced initialisers are evaluated left to right, so a seed fixes every row, and
    // adding or reordering a draw changes all that follow.
    DesignRandom random(seed);
    PrimRows rows;
    rows.Ranges = {{0, 1}, {0, 1}, {0, 1}};
    for (std::size_t row = 0; row < count; ++row) {
        std::vector<double> point{random.Unit(), random.Unit(), random.Unit()};
        const bool inside =
            point[0] >= 0.2 && point[0] <= 0.5 && point[1] >= 0.6 && point[1] <= 0.9;
        // Overall about 0.09 * 0.9 + 0.91 * 0.05 = 0.1265 of the rows hold, the base rate a box
        // has to beat.
        rows.Shares.push_back(random.Unit() < (inside ? 0.9 : 0.05) ? 1.0 : 0.0);
        rows.Points.push_back(std::move(point));
    }
    return rows;
}

TEST(PrimBoxesTest, FindsTheSquareOfAKnownAnswerAndNoInertRestriction)
{
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        const std::vector<PrimBox> boxes = PrimBoxes::Find(SquareRows(4000, seed), PrimSettings{});
        // A failed ASSERT leaves the test at once, so front() is not called on an empty vector and
        // the remaining seeds are not run.
        ASSERT_FALSE(boxes.empty());
        const PrimBox& box = boxes.front();
        // Exactly two entries means the inert third setting was left out, and makes the indexing
        // below valid.
        ASSERT_EQ(box.Restricted.size(), 2u);
        EXPECT_EQ(box.Restricted[0].Setting, 0u);
        EXPECT_EQ(box.Restricted[1].Setting, 1u);
        // The tolerance is a sixth of the square's side of 0.3.
        EXPECT_NEAR(box.Restricted[0].Lo, 0.2, 0.05);
        EXPECT_NEAR(box.Restricted[0].Hi, 0.5, 0.05);
        EXPECT_NEAR(box.Restricted[1].Lo, 0.6, 0.05);
        EXPECT_NEAR(box.Restricted[1].Hi, 0.9, 0.05);
        EXPECT_GT(box.Shares.Density, 0.8);
        for (const PrimLimit& limit : box.Restricted) {
            EXPECT_LT(limit.QuasiP, 1e-6);
        }
        // The unrestricted setting keeps the full range given in Ranges, compared exactly.
        EXPECT_EQ(box.Limits[2], (std::pair<double, double>{0, 1}));
        // The trajectory starts at the whole square and falls in coverage.
        EXPECT_DOUBLE_EQ(box.Trajectory.front().Mass, 1.0);
        EXPECT_DOUBLE_EQ(box.Trajectory.front().Coverage, 1.0);
        EXPECT_LT(box.Trajectory.back().Coverage, box.Trajectory.front().Coverage);
    }
}

// Shares and weights counted again over the rows inside the limits, apart from PRIM.
TEST(PrimBoxesTest, SharesAreWeightedCountsInsideTheLimits)
{
    PrimRows rows = SquareRows(3000, 7);
    // A second generator leaves the points and outcomes of SquareRows as they were; weights near
    // 0.5 to 1.5 make weighted shares differ from plain counts.
    DesignRandom random(11);
    for (std::size_t row = 0; row < rows.Points.size(); ++row) {
        rows.Weights.push_back(0.5 + random.Unit());
    }
    const std::vector<PrimBox> boxes = PrimBoxes::Find(rows, PrimSettings{});
    ASSERT_FALSE(boxes.empty());
    // Kept across the boxes: a row inside two of them counts for the earlier one only, so they
    // must be visited in the order found.
    std::vector<bool> taken(rows.Points.size(), false);
    double allWeight = 0;
    double allHits = 0;
    for (std::size_t row = 0; row < rows.Points.size(); ++row) {
        allWeight += rows.Weights[row];
        allHits += rows.Weights[row] * rows.Shares[row];
    }
    for (const PrimBox& box : boxes) {
        double weight = 0;
        double hits = 0;
        for (std::size_t row = 0; row < rows.Points.size(); ++row) {
            const std::vector<double>& p = rows.Points[row];
            bool in = !taken[row];
            for (std::size_t s = 0; s < 3; ++s) {
                in = in && p[s] >= box.Limits[s].first && p[s] <= box.Limits[s].second;
            }
            if (in) {
                taken[row] = true;
                weight += rows.Weights[row];
                hits += rows.Weights[row] * rows.Shares[row];
            }
        }
        // Mass and coverage are over the totals of all rows, not of those left after earlier
        // boxes.
        EXPECT_NEAR(box.Shares.Mass, weight / allWeight, 1e-12);
        EXPECT_NEAR(box.Shares.Density, hits / weight, 1e-12);
        EXPECT_NEAR(box.Shares.Coverage, hits / allHits, 1e-12);
    }
}

TEST(PrimBoxesTest, UpperTailMatchesExactSums)
{
    // P(X >= 3), X ~ Bin(5, 0.5) = 16/32; P(X >= 1), Bin(4, 0.25) = 1 - 0.75^4.
    EXPECT_NEAR(PrimBoxes::UpperTail(5, 3, 0.5), 0.5, 1e-12);
    EXPECT_NEAR(PrimBoxes::UpperTail(4, 1, 0.25), 1 - std::pow(0.75, 4), 1e-12);
    // The value is about 5.9e-6, so this tolerance asks for some 13 correct digits, which 1 minus
    // the lower tail could not give.
    EXPECT_NEAR(PrimBoxes::UpperTail(10, 10, 0.3), std::pow(0.3, 10), 1e-18);
    // The edge cases are exact: zero or more hits are certain, and three are impossible at
    // probability 0.
    EXPECT_EQ(PrimBoxes::UpperTail(10, 0, 0.3), 1.0);
    EXPECT_EQ(PrimBoxes::UpperTail(10, 3, 0.0), 0.0);
}

TEST(PrimBoxesTest, NoHitsGiveNoBox)
{
    PrimRows rows = SquareRows(500, 5);
    // With no hits the total that coverage is divided by is 0.
    std::fill(rows.Shares.begin(), rows.Shares.end(), 0.0);
    EXPECT_TRUE(PrimBoxes::Find(rows, PrimSettings{}).empty());
}

} // namespace
} // namespace pelloria
