// SPDX-License-Identifier: MIT
#include "display/CreatureAt.h"

#include "EmptyPools.h"
#include "model/Clock.h"

#include <gtest/gtest.h>

namespace pelloria {
namespace {

class CreatureAtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        World.InitDefaults();
        World.Seed(SEED_INITIAL);
        test::EmptyPools(World);
    }

    void Place(CBowl& bowl, std::int32_t x, std::int32_t y)
    {
        bowl.Alive = true;
        bowl.SetPosition(x, y);
    }

    ManualClock Clock{1700000041};
    CBowlWorld World{Clock};
};

// The picture covers [x, x + 32) by [y, y + 32): each edge, just inside and just
// outside, for the last slot of each pool.
TEST_F(CreatureAtTest, APictureCoversItsSquareAndNothingBeyond)
{
    const CreatureRef lastPBowl{CreatureKind::PBowl, CBowlWorld::PBOWL_SLOTS - 1};
    const CreatureRef lastCBowl{CreatureKind::CBowl, CBowlWorld::CBOWL_SLOTS - 1};
    Place(World.PBowls[CBowlWorld::PBOWL_SLOTS - 1], 100, 200);
    Place(World.CBowls[CBowlWorld::CBOWL_SLOTS - 1], 400, 300);
    const struct {
        std::int32_t X, Y;
        std::optional<CreatureRef> Found;
    } cases[] = {
        {100, 200, lastPBowl},    {131, 231, lastPBowl},    {131, 200, lastPBowl},
        {100, 231, lastPBowl},    {99, 200, std::nullopt},  {100, 199, std::nullopt},
        {132, 215, std::nullopt}, {115, 232, std::nullopt}, {400, 300, lastCBowl},
        {431, 331, lastCBowl},    {432, 331, std::nullopt}, {431, 332, std::nullopt},
        {-1, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreatureAt(World, c.X, c.Y), c.Found) << c.X << ", " << c.Y;
    }
}

// CBOWLs are drawn over PBOWLs, and a higher slot over a lower one; the dead are
// not there.
TEST_F(CreatureAtTest, TheCreatureDrawnLastIsFound)
{
    Place(World.PBowls[0], 100, 100);
    Place(World.PBowls[1], 110, 110);
    Place(World.CBowls[0], 120, 120);
    EXPECT_EQ(CreatureAt(World, 125, 125), (CreatureRef{CreatureKind::CBowl, 0}));
    EXPECT_EQ(CreatureAt(World, 115, 115), (CreatureRef{CreatureKind::PBowl, 1}));
    EXPECT_EQ(CreatureAt(World, 105, 105), (CreatureRef{CreatureKind::PBowl, 0}));
    World.CBowls[0].Alive = false;
    World.PBowls[1].Alive = false;
    EXPECT_EQ(CreatureAt(World, 125, 125), (CreatureRef{CreatureKind::PBowl, 0}));
}

// A slot from outside, such as the page's, is looked up only within its kind's pool.
TEST_F(CreatureAtTest, OnlyALivingCreatureOfItsKindsSlotsIsLookedUp)
{
    Place(World.PBowls[300], 100, 100);
    Place(World.CBowls[0], 100, 100);
    const struct {
        CreatureRef Creature;
        const CBowl* Found;
    } cases[] = {
        {{CreatureKind::PBowl, 300}, &World.PBowls[300]},
        {{CreatureKind::CBowl, 0}, &World.CBowls[0]},
        {{CreatureKind::PBowl, 0}, nullptr},
        {{CreatureKind::CBowl, 300}, nullptr},
        {{CreatureKind::CBowl, CBowlWorld::CBOWL_SLOTS}, nullptr},
        {{CreatureKind::PBowl, CBowlWorld::PBOWL_SLOTS}, nullptr},
        {{CreatureKind::PBowl, -1}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Creature.LivingIn(World), c.Found) << c.Creature.Slot;
    }
}

} // namespace
} // namespace pelloria
