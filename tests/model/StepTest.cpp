// SPDX-License-Identifier: MIT
#include "RecordingRepaintSink.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelloria;
using pelloria::test::WorldFixture;

namespace {

// Drives a world of hand-placed bowls step by step and checks turns, births, hunting, counting and
// repaint requests. The fixture seeds the world to reset its counters, then empties the pools, so
// each test places just the bowls it needs; Step passes a recording sink that keeps the requested
// rectangles. Slot order matters: higher slots act first and a child takes the lowest free slot,
// so a child below its parent still acts in its birth step. Several birth tests replay the random
// draws from a second source on the same clock.
constexpr Rect MidArena{20, 140, 620, 470};
constexpr Rect LegendStrip{30, 120, 490, 140};
constexpr Rect GraphStrip{20, 5, 620, 110};

class StepTest : public WorldFixture {
protected:
    StepTest()
    {
        world.Seed(SEED_INITIAL);
        EmptyPools();
    }

    void Step() { world.Step(sink); }

    RecordingRepaintSink sink;
};

TEST_F(StepTest, CountsAndRequestsRepaints)
{
    for (int i = 0; i < 9; ++i) {
        Step();
    }
    EXPECT_EQ(world.StepCount, 9);
    // Two requests a step, arena and legend; the graph joins them on the tenth.
    EXPECT_EQ(sink.Requests.size(), 18u);
    sink.Requests.clear();

    Step();
    EXPECT_EQ(sink.Requests, (std::vector<Rect>{MidArena, LegendStrip, GraphStrip}));

    sink.Requests.clear();
    world.SetFrameSize(FRAME_LARGE);
    Step();
    EXPECT_EQ(sink.Requests, (std::vector<Rect>{{20, 140, 900, 670}, LegendStrip}));
}

TEST_F(StepTest, AfterTheHistoryStopsOnlyArenaAndLegendAreRequested)
{
    // The step to 600000 is a multiple of ten and reaches the history stage, so it still asks for
    // the graph; the three steps after it do not.
    world.StepCount = 599999;
    world.HistoryStage = 600000;
    Step();
    EXPECT_EQ(sink.Requests.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        sink.Requests.clear();
        Step();
        EXPECT_EQ(sink.Requests, (std::vector<Rect>{MidArena, LegendStrip}));
    }
}

TEST_F(StepTest, CounterStopsAtItsLargestValue)
{
    // The first step reaches the maximum and the second must stay there, as a signed overflow
    // would be undefined behaviour.
    world.StepCount = std::numeric_limits<std::int32_t>::max() - 1;
    world.HistoryStage = HISTORY_STOPPED;
    Step();
    Step();
    EXPECT_EQ(world.StepCount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(world.GraphPointCount(), HISTORY_STOPPED);
}

TEST_F(StepTest, UpperLimitDecidesWhichPBowlsTakeTurns)
{
    PlacePBowl(0, 300, 300);
    PlacePBowl(40, 300, 300);
    PlacePBowl(511, 300, 300);
    // Life 300 stays below the breeding life of 400, and the spot is out of reach of the PBOWLs at
    // 300, 300.
    PlaceCBowl(0, 500, 400).Life = 300;

    world.PBowlLimit = 0;
    Step();
    EXPECT_EQ(world.PBowls[0].GetPosition(), (Point{300, 300}));
    EXPECT_TRUE(world.PBowls[0].Alive) << "a PBOWL at or above the limit cannot be eaten";
    EXPECT_EQ(world.CBowls[0].GetPosition(), (Point{508, 408})) << "CBOWLs still hunt and move";
    EXPECT_EQ(world.History[0], (PopulationSample{3, 1})) << "the count takes every slot";

    // Slots 0 to 34 act under a limit of 35, so slot 0 moves by its velocity of 4 and slot 40
    // stands still.
    world.PBowlLimit = 35;
    Step();
    EXPECT_EQ(world.PBowls[0].GetPosition(), (Point{304, 304}));
    EXPECT_EQ(world.PBowls[40].GetPosition(), (Point{300, 300}));

    world.PBowlLimit = 512;
    Step();
    EXPECT_EQ(world.PBowls[40].GetPosition(), (Point{304, 304}));
    EXPECT_EQ(world.PBowls[511].GetPosition(), (Point{304, 304}));
}

// The child drawn by hand: the draws follow the step's reseed, since no Move
// came before the parent's turn.
TEST_F(StepTest, PBowlChildBelowItsParentActsInItsBirthStep)
{
    // A period of -1 is already exceeded by a counter of 0, so the parent breeds on its first
    // turn.
    CPBowl& parent = PlacePBowl(5, 300, 300, -1);
    RandomSource expected(clock);
    expected.Reseed();
    const std::int32_t offset = expected.CentredRand() % 20;
    const std::int32_t period = expected.CentredRand() % 3 + 25;
    // Jitter of -1, 0 or 1 around twice the PBOWL speed of 2 gives 3, 4 or 5. The draws must keep
    // this order: offset, period, both sizes, both signs.
    std::int32_t vx = (expected.CentredRand() % 2) * 1 + 4;
    std::int32_t vy = (expected.CentredRand() % 2) * 1 + 4;
    if (expected.CentredRand() % 2 != 0) {
        vx = -vx;
    }
    if (expected.CentredRand() % 2 != 0) {
        vy = -vy;
    }

    Step();

    const CPBowl& child = world.PBowls[0];
    ASSERT_TRUE(child.Alive);
    EXPECT_EQ(child.BreedPeriod, period);
    EXPECT_EQ(child.BreedCounter, 1) << "the child's clock ran in its birth step";
    EXPECT_EQ((Point{child.VX, child.VY}), (Point{vx, vy}));
    EXPECT_EQ(child.GetPosition(), (Point{300 + offset + vx, 300 + vy}));
    EXPECT_EQ(parent.GetPosition(), (Point{304, 304}));
    EXPECT_EQ(parent.BreedCounter, 0);
}

TEST_F(StepTest, PBowlChildAboveItsParentWaits)
{
    PlacePBowl(0, 300, 300, -1);
    RandomSource expected(clock);
    expected.Reseed();
    const std::int32_t offset = expected.CentredRand() % 20;
    const std::int32_t period = expected.CentredRand() % 3 + 25;
    std::int32_t vx = 4; // even parent slot: no jitter, the draws are still taken
    std::int32_t vy = 4;
    expected.CentredRand();
    expected.CentredRand();
    if (expected.Coin()) {
        vx = -vx;
    }
    if (expected.Coin()) {
        vy = -vy;
    }

    Step();

    const CPBowl& child = world.PBowls[1];
    ASSERT_TRUE(child.Alive);
    // Slot 1 comes up before the parent's slot 0, so its turn has passed and the child still sits
    // at its birth position.
    EXPECT_EQ(child.GetPosition(), (Point{300 + offset, 300}));
    EXPECT_EQ(child.BreedPeriod, period);
    EXPECT_EQ(child.BreedCounter, 0);
    EXPECT_EQ((Point{child.VX, child.VY}), (Point{vx, vy}));
}

TEST_F(StepTest, BirthsInTheSameSecondDrawTheSame)
{
    // Both parent slots are odd and so share the same jitter. Both children land below their
    // parents, in slots 0 and 1, and have moved once, so the last check compares offset plus
    // velocity.
    PlacePBowl(3, 200, 300, -1);
    PlacePBowl(5, 400, 250, -1);
    Step();
    // The parent in slot 5 goes first and its child takes slot 0.
    const CPBowl& first = world.PBowls[0];
    const CPBowl& second = world.PBowls[1];
    ASSERT_TRUE(first.Alive);
    ASSERT_TRUE(second.Alive);
    EXPECT_EQ(first.BreedPeriod, second.BreedPeriod);
    EXPECT_EQ(first.VX, second.VX);
    EXPECT_EQ(first.VY, second.VY);
    EXPECT_EQ(first.X - 400, second.X - 200) << "equal offsets from their parents";
}

TEST_F(StepTest, FullPBowlPoolMakesNoChild)
{
    // Slot 4 is free in the array, but the search for a child slot ends at the limit. The parent's
    // counter is still reset, and it still moves.
    world.PBowlLimit = 4;
    for (std::size_t i = 0; i < 4; ++i) {
        PlacePBowl(i, 300, 300, 100);
    }
    world.PBowls[2].BreedPeriod = -1;
    Step();
    EXPECT_EQ(world.CountLivingPBowls(), 4);
    EXPECT_EQ(world.PBowls[2].BreedCounter, 0);
    EXPECT_EQ(world.PBowls[2].GetPosition(), (Point{304, 304}));
    EXPECT_FALSE(world.PBowls[4].Alive);
}

TEST_F(StepTest, CBowlChildTakesRecordDefaultsAndItsDraws)
{
    CCBowl& parent = PlaceCBowl(6, 300, 300);
    parent.SetResetLife(99);
    // One above the breeding life of 400, so the parent breeds and drops to its own ResetLife of
    // 99. The child must not inherit that 99.
    parent.Life = 401;
    world.CBowlSpeed = 4;
    RandomSource expected(clock);
    expected.Reseed();
    const std::int32_t offset = expected.CentredRand() % 30;
    std::int32_t vx = (expected.CentredRand() % 2) * 2 + 8;
    std::int32_t vy = (expected.CentredRand() % 2) * 2 + 8;
    if (expected.Coin()) {
        vx = -vx;
    }
    if (expected.Coin()) {
        vy = -vy;
    }

    Step();

    EXPECT_EQ(parent.Life, 99);
    EXPECT_EQ(parent.GetPosition(), (Point{308, 308}));
    const CCBowl& child = world.CBowls[0];
    ASSERT_TRUE(child.Alive);
    EXPECT_EQ(child.Life, 100);
    EXPECT_EQ(child.ResetLife, 100);
    EXPECT_EQ(child.LifeGain, 25);
    EXPECT_EQ(child.BreedLife, 400);
    EXPECT_EQ((Point{child.VX, child.VY}), (Point{vx, vy}));
    EXPECT_EQ(child.GetPosition(), (Point{300 + offset + vx, 300 + vy}))
        << "a child below its parent hunts and moves in its birth step";
}

TEST_F(StepTest, ChildOfAHuntingCBowlCanEatInItsBirthStep)
{
    CCBowl& parent = PlaceCBowl(4, 300, 300);
    parent.Life = 401;
    // Covers every offset the child can get: the reach is -6..20 from the child.
    for (std::size_t i = 0; i < 7; ++i) {
        // The child starts at x 271..329. At 271 its reach is 265..291 and holds the bowls at 280
        // and 290, so one is left even if the parent, acting first, takes the other.
        PlacePBowl(i, 280 + static_cast<std::int32_t>(i) * 10, 305, 100).SetVelocity(0, 0);
    }
    Step();
    ASSERT_TRUE(world.CBowls[0].Alive);
    EXPECT_EQ(world.CBowls[0].Life, 125) << "the child ate";
}

TEST_F(StepTest, FullCBowlPoolMakesNoChild)
{
    for (std::size_t j = 0; j < 256; ++j) {
        PlaceCBowl(j, 300, 300);
    }
    world.CBowls[100].Life = 500;
    Step();
    EXPECT_EQ(world.CBowls[100].Life, 100);
    EXPECT_EQ(world.CBowls[100].GetPosition(), (Point{308, 308}));
    EXPECT_EQ(world.CountLivingCBowls(), 256);
}

TEST_F(StepTest, InertCBowlNeitherEatsNorMovesButIsCounted)
{
    CCBowl& c = PlaceCBowl(0, 300, 300);
    // A life of 0 leaves Alive set, which is why the bowl still counts.
    c.Life = 0;
    PlacePBowl(0, 300, 300).SetVelocity(0, 0);
    Step();
    EXPECT_EQ(c.GetPosition(), (Point{300, 300}));
    EXPECT_TRUE(world.PBowls[0].Alive);
    EXPECT_TRUE(c.Alive);
    EXPECT_EQ(world.History[0].CBowlCount, 1);
}

TEST_F(StepTest, HuntingCBowlEatsAndStillMoves)
{
    PlacePBowl(3, 305, 305).SetVelocity(0, 0);
    CCBowl& c = PlaceCBowl(0, 300, 300);
    Step();
    EXPECT_FALSE(world.PBowls[3].Alive);
    EXPECT_EQ(c.Life, 125);
    EXPECT_EQ(c.GetPosition(), (Point{308, 308}));
    // The sample is taken after the hunt, so the eaten PBOWL is no longer in it.
    EXPECT_EQ(world.History[0], (PopulationSample{0, 1}));
}

TEST_F(StepTest, ChildIsNotClampedAtBirth)
{
    // A parent on the left line: an offset up to -19 puts the child outside until
    // its first move. Try clock seconds far apart (the first draw after a reseed
    // hardly changes from one second to the next) until a negative offset shows up.
    bool sawOutside = false;
    for (std::int64_t second = 0; second < 50 && !sawOutside; ++second) {
        clock.Set(Start + second * 5000);
        EmptyPools();
        // The child goes to slot 1, above its parent, so it has not moved when x is read; 20 is
        // the arena's left edge.
        PlacePBowl(0, 20, 300, -1);
        Step();
        sawOutside = world.PBowls[1].Alive && world.PBowls[1].X < 20;
    }
    EXPECT_TRUE(sawOutside);
}

} // namespace
