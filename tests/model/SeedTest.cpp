// SPDX-License-Identifier: MIT
#include "WorldFixture.h"
#include "model/RepaintSink.h"

#include <gtest/gtest.h>

using namespace pelloria;
using pelloria::test::WorldFixture;

namespace {

// Checks what seeding a world leaves behind, for both the initial and the reset kind. A test
// changes settings or the clock, calls Seed, and usually hands the expected counts to a shared
// check that walks both pools. Settings must be in place before Seed, which reads them from the
// world. Seed takes its random state from the clock, so one test can replay the draws and another
// can compare two seedings of the same second.
class SeedTest : public WorldFixture {
protected:
    // Expects the living bowls to fill the first slots of each pool without gaps and the rest to
    // be dead. Speeds are read from the world, so they must not change between Seed and this call.
    // A failed ASSERT ends only this helper, not the calling test.
    void ExpectPlaced(std::int32_t pbowls, std::int32_t cbowls, std::int32_t maxY)
    {
        for (std::int32_t i = 0; i < CBowlWorld::PBOWL_SLOTS; ++i) {
            const CPBowl& p = world.PBowls[static_cast<std::size_t>(i)];
            ASSERT_EQ(p.Alive, i < pbowls) << "PBOWL slot " << i;
            if (!p.Alive) {
                continue;
            }
            // The centre 250 plus a remainder of -199 to 199 gives 51 to 449.
            EXPECT_GE(p.X, 51);
            EXPECT_LE(p.X, 449);
            EXPECT_GE(p.Y, 171);
            EXPECT_LE(p.Y, maxY);
            EXPECT_EQ(p.VX, 2 * world.PBowlSpeed);
            EXPECT_EQ(p.VY, 2 * world.PBowlSpeed);
            EXPECT_GE(p.BreedPeriod, world.PBowlBreedSpeed - 2);
            EXPECT_LE(p.BreedPeriod, world.PBowlBreedSpeed + 2);
            EXPECT_EQ(p.BreedCounter, 0);
        }
        for (std::int32_t j = 0; j < CBowlWorld::CBOWL_SLOTS; ++j) {
            const CCBowl& c = world.CBowls[static_cast<std::size_t>(j)];
            ASSERT_EQ(c.Alive, j < cbowls) << "CBOWL slot " << j;
            if (!c.Alive) {
                continue;
            }
            EXPECT_GE(c.X, 51);
            EXPECT_LE(c.X, 449);
            EXPECT_GE(c.Y, 171);
            EXPECT_LE(c.Y, maxY);
            EXPECT_EQ(c.VX, 2 * world.CBowlSpeed);
            EXPECT_EQ(c.VY, 2 * world.CBowlSpeed);
            // Life starts at 100 for both kinds of seeding, even where ResetLife becomes 99.
            EXPECT_EQ(c.Life, 100);
        }
        EXPECT_EQ(world.StepCount, 0);
        EXPECT_EQ(world.HistoryStage, 2000);
    }
};

TEST_F(SeedTest, DefaultsAreLoaded)
{
    EXPECT_EQ(world.StepInterval, 100);
    EXPECT_EQ(world.PBowlSpeed, 2);
    EXPECT_EQ(world.CBowlSpeed, 4);
    EXPECT_EQ(world.PBowlInitialCount, 20);
    EXPECT_EQ(world.CBowlInitialCount, 5);
    EXPECT_EQ(world.CBowlInitialLife, 99);
    EXPECT_EQ(world.CBowlGain, 20);
    EXPECT_EQ(world.CBowlBreedLife, 850);
    EXPECT_EQ(world.PBowlBreedSpeed, 25);
    EXPECT_EQ(world.PBowlLimit, 35);
    EXPECT_EQ(world.GraphScale, GRAPH_SCALE_300);
    EXPECT_EQ(world.FrameSize, FRAME_MID);
    EXPECT_EQ(world.ArenaRect, (Rect{20, 140, 620, 470}));
}

TEST_F(SeedTest, InitialSeedingKeepsRecordDefaults)
{
    world.Seed(SEED_INITIAL);
    ExpectPlaced(20, 5, 439);
    // The world's own settings are 99, 20 and 850 here, so these values show that initial seeding
    // does not apply them.
    for (std::size_t j = 0; j < 5; ++j) {
        const CCBowl& c = world.CBowls[j];
        EXPECT_EQ(c.ResetLife, 100);
        EXPECT_EQ(c.LifeGain, 25);
        EXPECT_EQ(c.BreedLife, 400);
    }
}

TEST_F(SeedTest, ResetSeedingTakesTheCBowlSettings)
{
    world.Seed(SEED_RESET);
    ExpectPlaced(20, 5, 439);
    for (std::size_t j = 0; j < 5; ++j) {
        const CCBowl& c = world.CBowls[j];
        EXPECT_EQ(c.ResetLife, 99);
        EXPECT_EQ(c.LifeGain, 20);
        EXPECT_EQ(c.BreedLife, 850);
    }
}

TEST_F(SeedTest, CountsAndTheUpperLimit)
{
    struct Case {
        SeedKind Kind;
        std::int32_t PCount;
        std::int32_t CCount;
        std::int32_t Limit;
        std::int32_t PlacedP;
    };
    // The upper limit caps only PBOWLs and only on a reset: 127 with a limit of 35 places 35,
    // while an initial seeding places all 127. CBOWLs are not capped, as 5 with a limit of 0
    // shows.
    const Case cases[] = {
        {SEED_RESET, 127, 5, 35, 35},    {SEED_RESET, 127, 5, 0, 0},
        {SEED_RESET, 0, 0, 35, 0},       {SEED_RESET, 10, 127, 512, 10},
        {SEED_INITIAL, 127, 3, 35, 127}, {SEED_INITIAL, 40, 0, 0, 40},
    };
    for (const Case& c : cases) {
        world.PBowlInitialCount = c.PCount;
        world.CBowlInitialCount = c.CCount;
        world.PBowlLimit = c.Limit;
        world.Seed(c.Kind);
        SCOPED_TRACE(testing::Message() << c.PCount << " " << c.CCount << " " << c.Limit);
        ExpectPlaced(c.PlacedP, c.CCount, 439);
    }
}

TEST_F(SeedTest, RowsFollowTheArenaSize)
{
    struct Case {
        std::int32_t Frame;
        std::int32_t MaxY;
    };
    // An unknown frame size, here 0, gets the same rows as the mid arena.
    for (const Case& c : {Case{FRAME_SMALL, 349}, Case{FRAME_LARGE, 639}, Case{0, 439}}) {
        world.SetFrameSize(c.Frame);
        world.PBowlInitialCount = 127;
        world.CBowlInitialCount = 127;
        world.PBowlLimit = 512;
        // Several clock seconds, to see more than one sequence of positions.
        for (std::int64_t second = 0; second < 20; ++second) {
            clock.Set(Start + second);
            world.Seed(SEED_RESET);
            ExpectPlaced(127, 127, c.MaxY);
        }
    }
}

TEST_F(SeedTest, ZeroBreedingSpeedGivesPeriodsAroundZero)
{
    // Periods may now lie from -2 to 2; a negative one makes a living bowl breed at each
    // evaluation.
    world.PBowlBreedSpeed = 0;
    world.PBowlInitialCount = 127;
    world.PBowlLimit = 512;
    world.Seed(SEED_RESET);
    ExpectPlaced(127, 5, 439);
}

TEST_F(SeedTest, FollowsTheDrawOrder)
{
    world.Seed(SEED_INITIAL);
    // A second source on the same clock starts from the same seed and replays what Seed drew. An
    // extra, missing or swapped draw would shift the values after it.
    RandomSource expected(clock);
    expected.Reseed();
    for (std::size_t i = 0; i < 20; ++i) {
        const std::int32_t x = expected.CentredRand() % 200 + 250;
        const std::int32_t y = expected.CentredRand() % 135 + 305;
        // A remainder of -2 to 2 gives a period of 23 to 27.
        const std::int32_t period = expected.CentredRand() % 3 + 25;
        EXPECT_EQ(world.PBowls[i].GetPosition(), (Point{x, y})) << i;
        EXPECT_EQ(world.PBowls[i].BreedPeriod, period) << i;
    }
    // CBOWLs draw after all 20 PBOWLs, from draw 61 on, and take two draws each because they have
    // no period.
    for (std::size_t j = 0; j < 5; ++j) {
        const std::int32_t x = expected.CentredRand() % 200 + 250;
        const std::int32_t y = expected.CentredRand() % 135 + 305;
        EXPECT_EQ(world.CBowls[j].GetPosition(), (Point{x, y})) << j;
    }
}

TEST_F(SeedTest, SameSecondSameWorld)
{
    world.Seed(SEED_RESET);
    const auto first = world.PBowls;
    const auto firstC = world.CBowls;
    NullRepaintSink sink;
    // Moves the world on, so that a match below has to come from the new seeding.
    world.Step(sink);
    world.Seed(SEED_RESET);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!first[i].Alive) {
            continue;
        }
        EXPECT_EQ(world.PBowls[i].GetPosition(), first[i].GetPosition());
        EXPECT_EQ(world.PBowls[i].BreedPeriod, first[i].BreedPeriod);
    }
    for (std::size_t j = 0; j < firstC.size(); ++j) {
        EXPECT_EQ(world.CBowls[j].Alive, firstC[j].Alive);
        if (firstC[j].Alive) {
            EXPECT_EQ(world.CBowls[j].GetPosition(), firstC[j].GetPosition());
        }
    }
    clock.Set(Start + 1);
    world.Seed(SEED_RESET);
    // One bowl could land on the same spot by chance, so a single difference is enough.
    bool anyMoved = false;
    for (std::size_t i = 0; i < 20; ++i) {
        anyMoved = anyMoved || world.PBowls[i].GetPosition() != first[i].GetPosition();
    }
    EXPECT_TRUE(anyMoved);
}

TEST_F(SeedTest, ReseedingAFullWorldEmptiesEverySlot)
{
    for (std::size_t i = 0; i < 300; ++i) {
        PlacePBowl(i, 300, 300);
    }
    for (std::size_t j = 0; j < 100; ++j) {
        PlaceCBowl(j, 300, 300);
    }
    // Seeding puts StepCount back to 0, checked in ExpectPlaced, but keeps the recorded history.
    world.History[5] = {77, 88};
    world.StepCount = 4321;
    world.Seed(SEED_RESET);
    ExpectPlaced(20, 5, 439);
    EXPECT_EQ(world.History[5], (PopulationSample{77, 88}));
}

TEST_F(SeedTest, InitialUpdateRestoresDefaultsOnALivedInWorld)
{
    world.PBowlInitialCount = 100;
    world.PBowlLimit = 512;
    world.CBowlSpeed = 9;
    world.SetFrameSize(FRAME_LARGE);
    world.Seed(SEED_RESET);
    // InitDefaults has to come first because Seed reads the counts, speeds and arena size it
    // restores; the other way round, 100 PBOWLs would be placed.
    world.InitDefaults();
    world.Seed(SEED_INITIAL);
    ExpectPlaced(20, 5, 439);
    EXPECT_EQ(world.CBowlSpeed, 4);
    EXPECT_EQ(world.FrameSize, FRAME_MID);
}

} // namespace
