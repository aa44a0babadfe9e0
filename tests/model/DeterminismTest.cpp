// SPDX-License-Identifier: MIT
#include "WorldRun.h"

#include <gtest/gtest.h>

#include <thread>

using namespace pelloria;
using pelloria::test::RunOnVirtualClock;
using pelloria::test::StateHash;

namespace {

constexpr std::int64_t ClockStart = 1700000035;

std::uint64_t RunAndHash(std::int32_t steps)
{
    ManualClock clock(ClockStart);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.Seed(SEED_INITIAL);
    RunOnVirtualClock(world, clock, ClockStart, steps);
    // A fingerprint of an empty arena would catch little.
    EXPECT_GT(world.CountLivingPBowls(), 0);
    EXPECT_GT(world.CountLivingCBowls(), 0);
    return StateHash::Of(world);
}

// A stored fingerprint of a fixed run: any change to a draw, an order of turns or
// a rule of the history changes it. Update it only for an intended change of the
// dynamics, never to make a refactoring pass.
TEST(Determinism, FixedClockStartGivesTheStoredRun)
{
    EXPECT_EQ(RunAndHash(7000), 0x43da558f771395d1ull);
}

TEST(Determinism, WorldsInSeparateThreadsMatchASingleRun)
{
    const std::uint64_t alone = RunAndHash(3000);
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::thread a([&] { first = RunAndHash(3000); });
    std::thread b([&] { second = RunAndHash(3000); });
    a.join();
    b.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

} // namespace
