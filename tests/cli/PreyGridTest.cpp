// SPDX-License-Identifier: MIT
#include "model/PreyGrid.h"
#include "Fnv1a.h"
#include "formats/StateJson.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"
#include "model/SettingTable.h"
#include "run/SimulationRun.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace pelloria;

namespace {

// The grid must give every hunter the meal the linear scan gives, in turn, as
// prey disappear: crowds around the hunters, PBOWLs far outside the arena, dead
// slots in reach, and every kind of limit.
TEST(PreyGrid, EatsWhatTheLinearScanEats)
{
    std::mt19937 random(20240611);
    const auto uniform = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    CreaturePool<CPBowl, CBowlWorld::PBOWL_SLOTS> scanned;
    CreaturePool<CPBowl, CBowlWorld::PBOWL_SLOTS> gridded;
    PreyGrid grid;
    int meals = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int spread = trial % 3 == 0 ? 2000000 : 1200;
        for (CPBowl& p : scanned) {
            p.Alive = uniform(0, 9) < 7;
            p.SetPosition(uniform(-spread / 10, spread), uniform(-spread / 10, spread));
        }
        // A crowd around one point, so that several PBOWLs are in reach at once.
        const int crowdX = uniform(0, 950);
        const int crowdY = uniform(100, 750);
        for (int n = 0; n < 60; ++n) {
            scanned[static_cast<std::size_t>(uniform(0, 511))].SetPosition(
                crowdX + uniform(-30, 30), crowdY + uniform(-30, 30));
        }
        gridded = scanned;
        const std::int32_t limits[] = {-3, 0, 1, 65, 200, 511, 512};
        const std::int32_t limit = limits[trial % 7];
        grid.Build(gridded.data(), gridded.LivingSlots(), limit);

        for (int h = 0; h < 40; ++h) {
            CCBowl hunterA;
            hunterA.Init();
            const bool nearCrowd = h % 2 == 0;
            hunterA.SetPosition(nearCrowd ? crowdX + uniform(-25, 25) : uniform(-50, 1000),
                                nearCrowd ? crowdY + uniform(-25, 25) : uniform(80, 800));
            hunterA.Life = uniform(1, 6000);
            CCBowl hunterB = hunterA;
            const std::int32_t a = hunterA.TryEat(scanned.data(), scanned.LivingSlots(), limit);
            const std::int32_t b = hunterB.TryEat(gridded.data(), grid);
            ASSERT_EQ(b, a) << "trial " << trial << ", hunter " << h;
            ASSERT_EQ(hunterB.Life, hunterA.Life);
            meals += a >= 0 ? 1 : 0;
        }
        for (std::size_t i = 0; i < scanned.size(); ++i) {
            ASSERT_EQ(gridded[i].Alive, scanned[i].Alive) << "trial " << trial << ", slot " << i;
        }
    }
    EXPECT_GT(meals, 1000);
}

// FNV-1a of the state after runs that hunt through the grid, stored from the plain
// linear scan before the grid existed. A different meal anywhere changes them.
std::uint64_t Fingerprint(const std::string& text)
{
    test::Fnv1a hash;
    hash.Add(text);
    return hash.Value();
}

TEST(PreyGrid, CrowdedRunsMatchTheLinearScan)
{
    struct Case {
        std::int64_t ClockStart;
        std::int32_t Frame;
        std::vector<std::pair<const char*, std::int32_t>> Settings;
        std::uint64_t Expected;
    };
    const Case cases[] = {
        {1700000035,
         FRAME_LARGE,
         {{"pbowl-limit", 512},
          {"pbowl-breed-speed", 0},
          {"cbowl-initial-count", 127},
          {"cbowl-breed-life", 600}},
         0x40e62ab36d16365eull},
        {1234567,
         FRAME_SMALL,
         {{"pbowl-limit", 300},
          {"pbowl-breed-speed", 3},
          {"cbowl-initial-count", 60},
          {"pbowl-initial-count", 127}},
         0x9d3b6b91c4ff4177ull},
    };
    for (const Case& c : cases) {
        RunConfig config;
        config.Steps = 3000;
        config.ClockStart = c.ClockStart;
        config.FrameSize = c.Frame;
        for (const auto& [name, value] : c.Settings) {
            config.Settings.push_back({SettingTable::Find(name), value});
        }
        SimulationRun run(config);
        run.Run({});
        EXPECT_EQ(Fingerprint(StateJson::Text(run.World())), c.Expected) << c.ClockStart;
    }
}

} // namespace
