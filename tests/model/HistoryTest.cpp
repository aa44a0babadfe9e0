// SPDX-License-Identifier: MIT
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelloria;
using pelloria::test::WorldFixture;

namespace {

// Drives UpdateHistory directly. Each step s is encoded in the living counts
// (PBOWLs s % 512, CBOWLs s / 512 % 256), so every entry tells which step wrote it.
class HistoryTest : public WorldFixture {
protected:
    HistoryTest()
    {
        world.Seed(SEED_INITIAL);
        // The seeded creatures must go, because Living starts at zero and SetLiving trusts it to
        // match the pools.
        EmptyPools();
    }

    // Step 2100 becomes 52 PBOWLs and 4 CBOWLs, and 52 + 512 * 4 gives 2100 back. The code repeats
    // after 512 * 256 = 131072 steps.
    static PopulationSample Encode(std::int32_t s) { return {s % 512, s / 512 % 256}; }
    static std::int32_t Decode(const PopulationSample& e)
    {
        return e.PBowlCount + 512 * e.CBowlCount;
    }

    // Sets pools and step number before the call, since UpdateHistory records the living counts
    // under the current step. Returns whether the graph is due.
    bool UpdateAt(std::int32_t s)
    {
        const PopulationSample counts = Encode(s);
        SetLiving(world.PBowls, Living.PBowlCount, counts.PBowlCount);
        SetLiving(world.CBowls, Living.CBowlCount, counts.CBowlCount);
        Living = counts;
        world.StepCount = s;
        return world.UpdateHistory();
    }

    // Only the slots between the old and the new count change, which keeps a run
    // through all 600000 steps quick.
    template <typename Pool> static void SetLiving(Pool& pool, std::int32_t from, std::int32_t to)
    {
        // The living always fill the slots from 0 up to the count. When the PBOWL code wraps from
        // 511 to 0, this clears slots 0 to 510; equal counts touch nothing.
        for (std::int32_t i = std::min(from, to); i < std::max(from, to); ++i) {
            pool[static_cast<std::size_t>(i)].Alive = to > from;
        }
    }

    // The counts the pools hold now. Changing a creature's flag without updating this would make
    // the next SetLiving start from the wrong slot.
    PopulationSample Living{};

    // Runs steps from..to and returns how many of them made the graph due.
    int RunThrough(std::int32_t from, std::int32_t to)
    {
        int due = 0;
        for (std::int32_t s = from; s <= to; ++s) {
            due += UpdateAt(s) ? 1 : 0;
        }
        return due;
    }

    // Every graphed entry holds a step that maps to it at the current scale.
    // Counts encode steps modulo 131072, far more than one entry spans.
    void ExpectEntriesStandForTheirSteps()
    {
        const std::int32_t points = world.GraphPointCount();
        const std::int64_t stage = world.HistoryStage;
        for (std::int32_t k = 0; k < points; ++k) {
            const std::int64_t first = k * stage / 600;
            const std::int64_t encoded = Decode(world.History[static_cast<std::size_t>(k)]);
            // Finds the first step at or after the entry's start that has this code. At stage
            // 600000, entry 200 starts at 200000; a stored 69428 gives a remainder of -130572,
            // which adding 131072 turns into 500, so the step is 200500. The second modulo is
            // needed because a C++ remainder keeps the sign of its dividend.
            const std::int64_t s = first + ((encoded - first) % 131072 + 131072) % 131072;
            ASSERT_EQ(s * 600 / stage, k) << "entry " << k << " holds step " << s;
        }
    }
};

TEST_F(HistoryTest, FirstStepsShareEntryZero)
{
    for (std::int32_t s = 1; s <= 3; ++s) {
        EXPECT_FALSE(UpdateAt(s));
        EXPECT_EQ(world.GraphPointCount(), 0);
        EXPECT_EQ(world.History[0], Encode(s));
    }
    // An entry's index is step * 600 / stage, rounded down: at stage 2000 step 3 still gives 0 and
    // step 4 gives 1. Steps sharing an entry overwrite it, so entry 0 keeps step 3.
    UpdateAt(4);
    EXPECT_EQ(world.GraphPointCount(), 1);
    EXPECT_EQ(world.History[1], Encode(4));
    EXPECT_EQ(world.History[0], Encode(3));
    EXPECT_EQ(RunThrough(5, 9), 0);
    EXPECT_TRUE(UpdateAt(10));
    EXPECT_EQ(world.GraphPointCount(), 3);
}

TEST_F(HistoryTest, StagesCompactAndMoveOn)
{
    struct Stage {
        std::int32_t LastStep;
        std::int32_t Scale;
        // Counts only the steps since the row above: 54000 steps at one in 40 make 1350.
        int DueSteps;
    };
    // Due every 10, 20, 40 and 100 steps.
    const Stage stages[] = {
        {2000, 2000, 200}, {6000, 6000, 200}, {60000, 60000, 1350}, {600000, 600000, 5400}};
    std::int32_t from = 1;
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.Scale);
        // The last step of a stage is itself due, hence one fewer before it.
        EXPECT_EQ(RunThrough(from, stage.LastStep - 1), stage.DueSteps - 1);
        EXPECT_TRUE(UpdateAt(stage.LastStep));
        EXPECT_EQ(world.HistoryStage, stage.Scale);
        EXPECT_EQ(world.GraphPointCount(), 600);
        // The last step of a stage lands on index 600, so the history needs 601 entries.
        EXPECT_EQ(world.History[600], Encode(stage.LastStep));
        ExpectEntriesStandForTheirSteps();
        from = stage.LastStep + 1;
    }
}

TEST_F(HistoryTest, TransitionSteps)
{
    struct Case {
        std::int32_t Step;
        std::int32_t Stage;
        std::int32_t Points;
        std::int32_t NextDue;
    };
    // The first step past a stage is already placed at the new scale: 2001 * 600 / 6000 gives 200.
    // It is not due itself; the next multiple of the new interval is, here 2020.
    const Case cases[] = {
        {2001, 6000, 200, 2020}, {6001, 60000, 60, 6040}, {60001, 600000, 60, 60100}};
    std::int32_t from = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Step);
        RunThrough(from, c.Step - 1);
        EXPECT_FALSE(UpdateAt(c.Step));
        EXPECT_EQ(world.HistoryStage, c.Stage);
        EXPECT_EQ(world.GraphPointCount(), c.Points);
        EXPECT_EQ(world.History[static_cast<std::size_t>(c.Points)], Encode(c.Step));
        ExpectEntriesStandForTheirSteps();
        EXPECT_EQ(RunThrough(c.Step + 1, c.NextDue - 1), 0);
        EXPECT_TRUE(UpdateAt(c.NextDue));
        from = c.NextDue + 1;
    }
}

TEST_F(HistoryTest, StopsAfterStepSixHundredThousand)
{
    // Setting the last stage by hand spares the run through all the earlier steps.
    world.HistoryStage = 600000;
    EXPECT_TRUE(UpdateAt(600000));
    EXPECT_EQ(world.GraphPointCount(), 600);
    const auto before = world.History;
    for (std::int32_t s = 600001; s <= 600003; ++s) {
        EXPECT_FALSE(UpdateAt(s));
        EXPECT_EQ(world.HistoryStage, HISTORY_STOPPED);
        EXPECT_EQ(world.GraphPointCount(), HISTORY_STOPPED);
    }
    EXPECT_EQ(world.History, before);
}

TEST_F(HistoryTest, SeedingBringsTheFirstStageBackAndKeepsEntries)
{
    // Step 2100 lies in the second stage, so the return to 2000 is a real change. The old entries
    // stay in place, but a point count of 0 keeps them off the graph.
    RunThrough(1, 2100);
    const auto before = world.History;
    world.Seed(SEED_RESET);
    EXPECT_EQ(world.HistoryStage, 2000);
    EXPECT_EQ(world.GraphPointCount(), 0);
    EXPECT_EQ(world.History, before);
}

} // namespace
