// SPDX-License-Identifier: MIT
#include "WorldRun.h"

#include <gtest/gtest.h>

using namespace pelloria;
using pelloria::test::AgeLikeAPaint;

namespace {

// Runs whole worlds under several settings, some of them extreme, and checks bounds on slots,
// positions, life and history after each step and paint. Each row overrides the defaults before
// the world is seeded, and a manual clock then advances with the step interval, which makes a run
// repeatable. Steps and simulated paints alternate, because ageing belongs to the paint and some
// checks hold only once it is done.
struct Settings {
    const char* Name;
    std::int32_t FrameSize;
    std::int32_t StepInterval;
    std::int32_t PBowlSpeed;
    std::int32_t CBowlSpeed;
    std::int32_t PBowlInitialCount;
    std::int32_t CBowlInitialCount;
    std::int32_t CBowlInitialLife;
    std::int32_t CBowlGain;
    std::int32_t CBowlBreedLife;
    std::int32_t PBowlBreedSpeed;
    std::int32_t PBowlLimit;
};

class InvariantTest : public ::testing::TestWithParam<Settings> {};

// Runs a reset world for a few thousand steps on a virtual clock and checks after
// every step and paint what must always hold.
TEST_P(InvariantTest, HoldsThroughALongRun)
{
    const Settings& s = GetParam();
    constexpr std::int64_t Start = 1700000123;
    ManualClock clock(Start);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.SetFrameSize(s.FrameSize);
    world.StepInterval = s.StepInterval;
    world.PBowlSpeed = s.PBowlSpeed;
    world.CBowlSpeed = s.CBowlSpeed;
    world.PBowlInitialCount = s.PBowlInitialCount;
    world.CBowlInitialCount = s.CBowlInitialCount;
    world.CBowlInitialLife = s.CBowlInitialLife;
    world.CBowlGain = s.CBowlGain;
    world.CBowlBreedLife = s.CBowlBreedLife;
    world.PBowlBreedSpeed = s.PBowlBreedSpeed;
    world.PBowlLimit = s.PBowlLimit;
    // Seeding comes after all the overrides, so that the run starts from the row's counts and
    // lives.
    world.Seed(SEED_RESET);

    const Rect arena = world.ArenaRect;
    // Farthest a creature can stand outside the arena: a child's offset plus one
    // displacement at the fastest jittered speed.
    const std::int32_t slack = 29 + 2 * 20 + 3;
    NullRepaintSink sink;
    AgeLikeAPaint(world);
    for (std::int32_t k = 1; k <= 2500; ++k) {
        // Milliseconds are cut to whole seconds, so several steps share a clock value: at interval
        // 100, steps 10 to 19 all see Start + 1.
        clock.Set(Start + std::int64_t{k} * world.StepInterval / 1000);
        world.Step(sink);
        AgeLikeAPaint(world);
        ASSERT_EQ(world.StepCount, k);

        for (std::int32_t i = 0; i < CBowlWorld::PBOWL_SLOTS; ++i) {
            const CPBowl& p = world.PBowls[static_cast<std::size_t>(i)];
            if (!p.Alive) {
                continue;
            }
            // Holds because the limit stays fixed during the run and each row starts with no more
            // PBOWLs than its limit. Lowering the limit midway would leave living creatures above
            // it.
            ASSERT_LT(i, world.PBowlLimit) << "step " << k;
            ASSERT_GE(p.X, arena.Left - slack);
            ASSERT_LE(p.X, arena.Right + slack);
            ASSERT_GE(p.Y, arena.Top - slack);
            ASSERT_LE(p.Y, arena.Bottom + slack);
        }
        for (const CCBowl& c : world.CBowls) {
            if (!c.Alive) {
                continue;
            }
            // Checked after the paint on purpose: a birth with reset life 0 leaves a CBOWL at life
            // 0 until ageing clears its flag.
            ASSERT_GT(c.Life, 0) << "a paint kills every CBOWL whose LIFE ran out";
            ASSERT_LE(c.Life, CCBowl::MAX_LIFE);
            ASSERT_GE(c.X, arena.Left - slack);
            ASSERT_LE(c.X, arena.Right + slack);
        }
        const std::int32_t points = world.GraphPointCount();
        ASSERT_GE(points, 0);
        ASSERT_LE(points, 600);
        // The point count is also the index of the entry the latest step wrote. Step 2500 is past
        // the first stage, so it lands on 2500 * 600 / 6000 = 250.
        const PopulationSample latest = world.History[static_cast<std::size_t>(points)];
        // Equality is right even after the paint, which may reduce the CBOWLs but not the PBOWLs.
        ASSERT_EQ(latest.PBowlCount, world.CountLivingPBowls());
        // This step's entry was written before the paint aged anyone.
        ASSERT_GE(latest.CBowlCount, world.CountLivingCBowls());
    }
}

// The values follow the field order of Settings, so a new field needs a value in each row. Names
// end up in the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Settings, InvariantTest,
    ::testing::Values(
        Settings{"Defaults", FRAME_MID, 100, 2, 4, 20, 5, 99, 20, 850, 25, 35},
        Settings{"Crowded", FRAME_LARGE, 10, 20, 20, 127, 127, 5000, 5000, 0, 0, 512},
        Settings{"ZeroResetLife", FRAME_SMALL, 200, 1, 1, 127, 60, 0, 300, 120, 3, 300},
        Settings{"HungryHunters", FRAME_MID, 50, 7, 13, 50, 127, 10, 0, 5000, 5000, 100},
        Settings{"NoPrey", FRAME_SMALL, 30, 3, 3, 0, 10, 100, 25, 400, 25, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
