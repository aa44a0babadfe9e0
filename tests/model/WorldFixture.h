// SPDX-License-Identifier: MIT
#pragma once

#include "EmptyPools.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"

#include <gtest/gtest.h>

namespace pelloria::test {

// A world on a clock the test controls, with defaults loaded.
class WorldFixture : public ::testing::Test {
protected:
    // Lets tests arrange a world by hand: its helpers write living bowls straight into chosen
    // slots, with no random draws.
    static constexpr std::int64_t Start = 1700000000;

    WorldFixture() : world(clock) { world.InitDefaults(); }

    // The test:: prefix is needed because this method hides the free function of the same name.
    void EmptyPools() { test::EmptyPools(world); }

    CPBowl& PlacePBowl(std::size_t slot, std::int32_t x, std::int32_t y, std::int32_t period = 25)
    {
        CPBowl& p = world.PBowls[slot];
        p.Alive = true;
        p.SetPosition(x, y);
        p.SetVelocity(4, 4);
        p.BreedPeriod = period;
        p.BreedCounter = 0;
        return p;
    }

    CCBowl& PlaceCBowl(std::size_t slot, std::int32_t x, std::int32_t y)
    {
        CCBowl& c = world.CBowls[slot];
        c.Init();
        c.SetPosition(x, y);
        c.SetVelocity(8, 8);
        return c;
    }

    // Declared before world, since members are built in this order and world's constructor takes
    // the clock.
    ManualClock clock{Start};
    CBowlWorld world;
};

} // namespace pelloria::test
