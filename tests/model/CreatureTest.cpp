// SPDX-License-Identifier: MIT
#include "model/ArenaBounds.h"
#include "model/CCBowl.h"
#include "model/CPBowl.h"
#include "model/Clock.h"
#include "model/CreaturePool.h"
#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace pelloria;

namespace {

// Checks single creatures outside a world: wall bounces, the random source, the breeding counter,
// ageing, breeding by life and eating. The tests set public fields, call one method at a time and
// compare its result with the state it leaves. A ManualClock supplies the seeds, so random states
// are known beforehand. The eating tests share one hunter and a small pool, whose slots are filled
// as needed.
struct MoveCase {
    const char* Name;
    std::int32_t FrameSize;
    Point Start;
    Point Velocity;
    Point EndPosition;
    Point EndVelocity;
};

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, BouncesBeforeDisplacing)
{
    const MoveCase& c = GetParam();
    ManualClock clock(7);
    RandomSource random(clock);
    CPBowl bowl;
    bowl.SetPosition(c.Start.X, c.Start.Y);
    bowl.SetVelocity(c.Velocity.X, c.Velocity.Y);

    bowl.Move(c.FrameSize, random);

    EXPECT_EQ(bowl.GetPosition(), c.EndPosition);
    EXPECT_EQ((Point{bowl.VX, bowl.VY}), c.EndVelocity);
}

// On the mid arena X turns at 20 or less and above 606, so the left line itself turns a bowl and
// the right line does not. A bowl past a line is put back on it before it moves: 610 becomes 606,
// then 602; 13 becomes 20, then 28. The turn sets the direction instead of flipping it, so from
// 800 both headings leave at -4.
INSTANTIATE_TEST_SUITE_P(
    Walls, MoveTest,
    ::testing::Values(
        MoveCase{"LeftLineTurns", FRAME_MID, {20, 300}, {-4, 4}, {24, 304}, {4, 4}},
        MoveCase{"RightLineDoesNotTurn", FRAME_MID, {606, 300}, {4, 4}, {610, 304}, {4, 4}},
        MoveCase{"PastRightLineTurns", FRAME_MID, {610, 300}, {4, 4}, {602, 304}, {-4, 4}},
        MoveCase{"OvershootsLeftLine", FRAME_MID, {21, 300}, {-8, 4}, {13, 304}, {-8, 4}},
        MoveCase{"ComesBackFromOvershoot", FRAME_MID, {13, 300}, {-8, 4}, {28, 304}, {8, 4}},
        MoveCase{
            "FarOutsideSmallHeadingRight", FRAME_SMALL, {800, 300}, {4, 4}, {462, 304}, {-4, 4}},
        MoveCase{
            "FarOutsideSmallHeadingLeft", FRAME_SMALL, {800, 300}, {-4, 4}, {462, 304}, {-4, 4}},
        MoveCase{"CornerTurnsBoth", FRAME_MID, {20, 140}, {-4, -6}, {24, 146}, {4, 6}},
        MoveCase{"TopLineTurns", FRAME_LARGE, {300, 100}, {4, -3}, {304, 143}, {4, 3}},
        MoveCase{"BottomLargeTurns", FRAME_LARGE, {300, 660}, {4, 3}, {304, 653}, {4, -3}},
        MoveCase{"BottomSmallLine", FRAME_SMALL, {300, 366}, {4, 3}, {304, 369}, {4, 3}},
        MoveCase{"UnknownFrameIsMid", 0, {700, 300}, {4, 4}, {602, 304}, {-4, 4}},
        MoveCase{"ZeroVelocityStays", FRAME_MID, {300, 300}, {0, 0}, {300, 300}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Move, ReseedsFromTheClock)
{
    ManualClock clock(123456789);
    RandomSource random(clock);
    random.SetState(42);
    CPBowl bowl;
    // Ending exactly on the clock's value shows both that Move replaced state 42 and that no draw
    // followed.
    bowl.Move(FRAME_MID, random);
    EXPECT_EQ(random.GetState(), 123456789u);
}

TEST(RandomSource, FollowsTheLinearCongruentialSequence)
{
    ManualClock clock(1);
    RandomSource random(clock);
    random.Reseed();
    // Known outputs for seed 1 of state * 214013 + 2531011 with bits 16 to 30 returned: 2745024 >>
    // 16 is 41.
    const std::array<std::int32_t, 5> expected{41, 18467, 6334, 26500, 19169};
    for (std::int32_t value : expected) {
        EXPECT_EQ(random.Next(), value);
    }
    random.Reseed();
    EXPECT_EQ(random.CentredRand(), 41 - 16383);
}

TEST(RandomSource, TruncatesClockToThirtyTwoBits)
{
    ManualClock clock((std::int64_t{1} << 32) + 5);
    RandomSource random(clock);
    random.Reseed();
    EXPECT_EQ(random.GetState(), 5u);
}

std::vector<std::int32_t> Evaluate(CPBowl& bowl, int times)
{
    std::vector<std::int32_t> results;
    for (int i = 0; i < times; ++i) {
        results.push_back(bowl.EvaluateState());
    }
    return results;
}

TEST(BreedingClock, FiresAfterPeriodPlusOneRuns)
{
    CPBowl bowl;
    bowl.Alive = true;
    bowl.BreedPeriod = 25;
    bowl.BreedCounter = 0;
    // The counter has to pass the period, so it takes 26 moves to get from 0 to 26; call 27 breeds
    // and resets it.
    std::vector<std::int32_t> expected(26, CPBowl::STATE_MOVE);
    expected.push_back(CPBowl::STATE_BREED);
    EXPECT_EQ(Evaluate(bowl, 27), expected);
    EXPECT_EQ(bowl.BreedCounter, 0);
}

TEST(BreedingClock, ShortAndNegativePeriods)
{
    CPBowl bowl;
    bowl.Alive = true;
    bowl.BreedPeriod = 0;
    EXPECT_EQ(Evaluate(bowl, 4), (std::vector<std::int32_t>{1, 2, 1, 2}));
    // A counter of 0 is already above a negative period, so no move comes between births.
    for (std::int32_t period : {-1, -2}) {
        bowl.BreedPeriod = period;
        bowl.BreedCounter = 0;
        EXPECT_EQ(Evaluate(bowl, 3), (std::vector<std::int32_t>{2, 2, 2})) << period;
    }
}

TEST(BreedingClock, DeadPBowlDoesNotCount)
{
    CPBowl bowl;
    bowl.Alive = false;
    bowl.BreedPeriod = 3;
    bowl.BreedCounter = 2;
    EXPECT_EQ(bowl.EvaluateState(), CPBowl::STATE_DEAD);
    EXPECT_EQ(bowl.BreedCounter, 2);
}

TEST(Ageing, CodesByLifeAfterTheDecrement)
{
    struct Case {
        std::int32_t Life;
        bool Alive;
        std::int32_t Code;
        std::int32_t LifeAfter;
        bool AliveAfter;
    };
    // Life drops by one before it is judged: 100 and up is strong, 1 to 99 weak, 0 and below dead,
    // which clears Alive. A dead bowl keeps losing life, here 50 to 49.
    const Case cases[] = {
        {101, true, CCBowl::STATE_STRONG, 100, true}, {100, true, CCBowl::STATE_WEAK, 99, true},
        {2, true, CCBowl::STATE_WEAK, 1, true},       {1, true, CCBowl::STATE_DEAD, 0, false},
        {0, true, CCBowl::STATE_DEAD, -1, false},     {50, false, CCBowl::STATE_DEAD, 49, false},
    };
    for (const Case& c : cases) {
        CCBowl bowl;
        bowl.Alive = c.Alive;
        bowl.Life = c.Life;
        EXPECT_EQ(bowl.EvaluateState(), c.Code) << c.Life;
        EXPECT_EQ(bowl.Life, c.LifeAfter) << c.Life;
        EXPECT_EQ(bowl.Alive, c.AliveAfter) << c.Life;
    }
}

TEST(CheckBreed, BreedsOnlyAboveBreedLife)
{
    CCBowl bowl;
    bowl.Init();
    bowl.Life = 400;
    EXPECT_EQ(bowl.CheckBreed(), CCBowl::BREED_HUNT);
    EXPECT_EQ(bowl.Life, 400);

    // One above the BreedLife of 400 that Init sets. The birth takes the parent's Life back to
    // ResetLife, 100.
    bowl.Life = 401;
    EXPECT_EQ(bowl.CheckBreed(), CCBowl::BREED_BIRTH);
    EXPECT_EQ(bowl.Life, 100);
}

TEST(CheckBreed, ZeroResetLifeLeavesTheCBowlInert)
{
    CCBowl bowl;
    bowl.Init();
    bowl.SetResetLife(0);
    bowl.Life = 401;
    EXPECT_EQ(bowl.CheckBreed(), CCBowl::BREED_BIRTH);
    EXPECT_EQ(bowl.Life, 0);
    // With Life at 0 the bowl neither hunts nor breeds, and the next EvaluateState takes it to -1
    // and marks it dead.
    EXPECT_EQ(bowl.CheckBreed(), CCBowl::BREED_INERT);
    EXPECT_EQ(bowl.EvaluateState(), CCBowl::STATE_DEAD);
    EXPECT_FALSE(bowl.Alive);
}

TEST(Init, GivesRecordDefaultsAndKeepsMotion)
{
    CCBowl bowl;
    bowl.SetPosition(333, 222);
    bowl.SetVelocity(-5, 7);
    bowl.Life = 3;
    bowl.Init();
    EXPECT_TRUE(bowl.Alive);
    EXPECT_EQ(bowl.Life, 100);
    EXPECT_EQ(bowl.ResetLife, 100);
    EXPECT_EQ(bowl.LifeGain, 25);
    EXPECT_EQ(bowl.BreedLife, 400);
    EXPECT_EQ(bowl.GetPosition(), (Point{333, 222}));
    EXPECT_EQ((Point{bowl.VX, bowl.VY}), (Point{-5, 7}));
}

class TryEatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hunter.Init();
        hunter.SetPosition(100, 200);
    }

    // Rewrites the slot in place, so a second call on an eaten slot revives its prey.
    CPBowl& Prey(std::size_t slot, std::int32_t x, std::int32_t y, bool alive = true)
    {
        pool[slot].SetPosition(x, y);
        pool[slot].Alive = alive;
        return pool[slot];
    }

    CCBowl hunter;
    std::int32_t TryEat(std::int32_t limit)
    {
        return hunter.TryEat(pool.data(), pool.LivingSlots(), limit);
    }

    CreaturePool<CPBowl, 8> pool;
};

TEST_F(TryEatTest, ReachBoxIsStrictAndOffCentre)
{
    struct Case {
        Point Offset;
        bool Eaten;
    };
    // Offsets are prey minus hunter. Each axis must lie strictly between -7 and 21, so the box
    // reaches from -6 to 20 and centres on 7.
    const Case cases[] = {
        {{-7, 0}, false}, {{21, 0}, false}, {{0, -7}, false}, {{0, 21}, false},
        {{-6, -6}, true}, {{20, 20}, true}, {{-6, 20}, true}, {{0, 0}, true},
    };
    for (const Case& c : cases) {
        hunter.Life = 100;
        Prey(0, 100 + c.Offset.X, 200 + c.Offset.Y);
        const std::int32_t eaten = TryEat(1);
        EXPECT_EQ(eaten, c.Eaten ? 0 : -1) << c.Offset.X << "," << c.Offset.Y;
        EXPECT_EQ(pool[0].Alive, !c.Eaten);
        EXPECT_EQ(hunter.Life, c.Eaten ? 125 : 100);
    }
}

TEST_F(TryEatTest, EatsOnlyTheLowestLivingSlotInReach)
{
    Prey(0, 500, 500);
    Prey(1, 101, 201, false);
    Prey(2, 102, 202);
    Prey(3, 103, 203);
    // Slot 0 is out of reach and slot 1 dead; slot 2 is taken and ends the search, so slot 3
    // survives though in reach.
    EXPECT_EQ(TryEat(4), 2);
    EXPECT_FALSE(pool[2].Alive);
    EXPECT_TRUE(pool[3].Alive);
    EXPECT_TRUE(pool[0].Alive);
}

TEST_F(TryEatTest, SlotsAtOrBeyondTheLimitAreNeverEaten)
{
    Prey(2, 100, 200);
    EXPECT_EQ(TryEat(0), -1);
    // The limit is exclusive: 2 covers slots 0 and 1, and 3 is the first to include slot 2.
    EXPECT_EQ(TryEat(2), -1);
    EXPECT_EQ(TryEat(-3), -1);
    EXPECT_TRUE(pool[2].Alive);
    EXPECT_EQ(TryEat(3), 2);
}

TEST_F(TryEatTest, LifeIsCappedAtSixThousand)
{
    Prey(0, 100, 200);
    Prey(1, 100, 200);
    hunter.Life = 5990;
    // 5990 + 25 would be 6015. A hunter at the cap still kills: the next call takes slot 1 and
    // gains nothing.
    EXPECT_EQ(TryEat(2), 0);
    EXPECT_EQ(hunter.Life, 6000);
    EXPECT_EQ(TryEat(2), 1);
    EXPECT_EQ(hunter.Life, 6000);
}

} // namespace
