// SPDX-License-Identifier: MIT
#include "EmptyPools.h"
#include "WorldRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace pelloria;
using pelloria::test::AgeLikeAPaint;

namespace {

// The kept count and set of a pool against a recount of its creatures' flags.
template <typename Pool>::testing::AssertionResult AgreesWithRecount(const Pool& pool)
{
    const LivingSet& living = pool.LivingSlots();
    std::int32_t recount = 0;
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const bool alive = pool[slot].Alive;
        recount += alive ? 1 : 0;
        // Comparing slot by slot catches two wrong marks that cancel out in the total, such as one
        // living slot missing and one dead slot included.
        if (living.Contains(static_cast<std::int32_t>(slot)) != alive) {
            return ::testing::AssertionFailure() << "slot " << slot << " marked wrongly";
        }
    }
    // The set can be right while the count it reports has drifted, so the number is checked on its
    // own.
    if (living.Count() != recount) {
        return ::testing::AssertionFailure()
               << "count " << living.Count() << ", recount " << recount;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CountsAreTrue(const CBowlWorld& world)
{
    auto pbowls = AgreesWithRecount(world.PBowls);
    if (!pbowls) {
        // Adds the pool's name to the failure message, since the check itself is the same for both
        // pools.
        return pbowls << " (PBOWLs)";
    }
    auto cbowls = AgreesWithRecount(world.CBowls);
    if (!cbowls) {
        return cbowls << " (CBOWLs)";
    }
    return ::testing::AssertionSuccess();
}

class LivingCountTest : public ::testing::TestWithParam<std::int32_t> {};

// PBOWLs breed every other turn up to the limit; CBOWLs hunt, breed and starve.
// Midway the limit drops below the living, who then stand still, cannot be eaten
// and still count, and later it rises to the whole pool.
TEST_P(LivingCountTest, KeptCountsMatchARecountAfterEveryStepAndPaint)
{
    constexpr std::int64_t Start = 1700000321;
    ManualClock clock(Start);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.SetFrameSize(GetParam());
    world.PBowlBreedSpeed = 0;
    world.PBowlLimit = 150;
    world.CBowlInitialCount = 30;
    world.CBowlInitialLife = 60;
    world.CBowlGain = 40;
    world.CBowlBreedLife = 250;
    world.Seed(SEED_RESET);
    // Seeding fills the pools before any step runs, so a wrong count here is not blamed on the
    // first step.
    ASSERT_TRUE(CountsAreTrue(world));

    NullRepaintSink sink;
    // These flags record that each situation really came up. Without them a change of settings
    // could leave a run with no meals or births that still passes.
    bool limitReached = false;
    bool aboveLimit = false;
    bool mealsSeen = false;
    bool cbowlBirthsSeen = false;
    bool starvationSeen = false;
    for (std::int32_t k = 1; k <= 3000; ++k) {
        // The limit changes between steps, so a whole step always runs under one limit.
        if (k == 1000) {
            world.PBowlLimit = 20;
        } else if (k == 2000) {
            world.PBowlLimit = 512;
        }
        clock.Set(Start + std::int64_t{k} * world.StepInterval / 1000);
        const std::int32_t cbowlsBefore = world.CountLivingCBowls();
        const std::int32_t pbowlsBefore = world.CountLivingPBowls();
        world.Step(sink);
        ASSERT_TRUE(CountsAreTrue(world)) << "after step " << k;
        // PBOWLs breed before the CBOWLs hunt, so a meal can hide behind a birth;
        // a drop shows one for sure.
        mealsSeen = mealsSeen || world.CountLivingPBowls() < pbowlsBefore;
        // CBOWLs starve in the paint, not in the step, so a higher count after the step shows a
        // birth.
        cbowlBirthsSeen = cbowlBirthsSeen || world.CountLivingCBowls() > cbowlsBefore;
        limitReached = limitReached || world.CountLivingPBowls() == world.PBowlLimit;
        // Searches the living set in slot order and gives a negative result if no slot satisfies
        // the condition. With the limit at 20, a living PBOWL in slot 20 or higher sets the flag.
        aboveLimit = aboveLimit || world.PBowls.LivingSlots().FindAscending(
                                       CBowlWorld::PBOWL_SLOTS, [&](std::int32_t slot) {
                                           return slot >= world.PBowlLimit;
                                       }) >= 0;

        // Taken between step and paint, so that a drop can come only from ageing.
        const std::int32_t beforePaint = world.CountLivingCBowls();
        AgeLikeAPaint(world);
        ASSERT_TRUE(CountsAreTrue(world)) << "after the paint of step " << k;
        starvationSeen = starvationSeen || world.CountLivingCBowls() < beforePaint;
    }
    EXPECT_TRUE(limitReached);
    EXPECT_TRUE(aboveLimit);
    EXPECT_TRUE(mealsSeen);
    EXPECT_TRUE(cbowlBirthsSeen);
    EXPECT_TRUE(starvationSeen);
}

INSTANTIATE_TEST_SUITE_P(Arenas, LivingCountTest,
                         ::testing::Values(FRAME_SMALL, FRAME_MID, FRAME_LARGE),
                         [](const auto& info) {
                             // The names become part of the test names and have to differ, so a
                             // further frame size needs a case of its own rather than falling into
                             // Mid.
                             switch (info.param) {
                             case FRAME_SMALL:
                                 return std::string("Small");
                             case FRAME_LARGE:
                                 return std::string("Large");
                             default:
                                 return std::string("Mid");
                             }
                         });

// Windows, tests and benchmarks write creatures through the public fields. Every
// such write goes through the creature's alive flag, so no edit can leave a count
// stale, and the next step sees what was written.
TEST(LivingCount, EditsThroughThePublicFieldsKeepTheCountsTrue)
{
    ManualClock clock(1700000000);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.Seed(SEED_INITIAL);
    // Belongs to no pool, so making it alive changes no count until it is assigned into a slot.
    CPBowl loose;
    loose.Alive = true;
    loose.SetPosition(300, 300);
    loose.SetVelocity(4, 4);
    // A long period, so that in the step at the end it moves instead of breeding.
    loose.BreedPeriod = 1000;

    // The edits run in order on one world, and the expected totals build on the rows before,
    // starting from 20 PBOWLs and 5 CBOWLs. Setting slot 30 gives 21, setting it again must not
    // give 22, and clearing slot 0 gives 20. Adding or moving a row therefore changes the numbers
    // after it, up to the next reseed or emptying. The swap leaves the totals alone but exchanges
    // a living and a free slot, which only the recount can notice.
    const struct Edit {
        const char* Name;
        std::function<void(CBowlWorld&)> Apply;
        std::int32_t PBowls;
        std::int32_t CBowls;
    } edits[] = {
        {"flag set", [](CBowlWorld& w) { w.PBowls[30].Alive = true; }, 21, 5},
        {"flag set twice", [](CBowlWorld& w) { w.PBowls[30].Alive = true; }, 21, 5},
        {"SetAlive", [](CBowlWorld& w) { w.PBowls[0].SetAlive(false); }, 20, 5},
        {"Init", [](CBowlWorld& w) { w.CBowls[200].Init(); }, 20, 6},
        {"ageing to death",
         [](CBowlWorld& w) {
             // Life 1 drops to 0 in EvaluateState, which clears the flag itself; the count must
             // follow that write as well.
             w.CBowls[200].Life = 1;
             w.CBowls[200].EvaluateState();
         },
         20, 5},
        {"creature assigned", [&](CBowlWorld& w) { w.PBowls[511] = loose; }, 21, 5},
        {"free creature assigned", [](CBowlWorld& w) { w.CBowls[0] = CCBowl{}; }, 21, 4},
        {"swap", [](CBowlWorld& w) { std::swap(w.PBowls[1], w.PBowls[400]); }, 21, 4},
        {"world assigned",
         [](CBowlWorld& w) {
             CBowlWorld other = w;
             // Killing a PBOWL in the copy must leave the source at 21. Only assigning the copy
             // back brings it down to 20.
             other.PBowls[2].Alive = false;
             EXPECT_EQ(w.CountLivingPBowls(), 21) << "a copy has its own counts";
             w = other;
         },
         20, 4},
        {"reseeded", [](CBowlWorld& w) { w.Seed(SEED_INITIAL); }, 20, 5},
        {"emptied", [](CBowlWorld& w) { test::EmptyPools(w); }, 0, 0},
        {"placed by hand", [&](CBowlWorld& w) { w.PBowls[3] = loose; }, 1, 0},
    };
    for (const Edit& edit : edits) {
        edit.Apply(world);
        // Compares marks and count with the flags, while the two checks below compare the count
        // with the table. Both are needed, as flags and count could agree on a wrong total.
        EXPECT_TRUE(CountsAreTrue(world)) << edit.Name;
        EXPECT_EQ(world.CountLivingPBowls(), edit.PBowls) << edit.Name;
        EXPECT_EQ(world.CountLivingCBowls(), edit.CBowls) << edit.Name;
    }

    NullRepaintSink sink;
    world.Step(sink);
    // One displacement from (300, 300) at speed (4, 4). It is the only creature left, so nothing
    // can eat it first.
    EXPECT_EQ(world.PBowls[3].GetPosition(), (Point{304, 304}))
        << "a PBOWL made alive by hand takes its turn";
    // The first step after a seed still falls on entry 0, since 1 * 600 / 2000 rounds down to 0.
    EXPECT_EQ(world.History[0].PBowlCount, 1);
}

} // namespace
