#include "ScenePainter.h"
#include "CBowlWorld.h"
#include "Clock.h"
#include "RecordingSurface.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace pelloria;

namespace {

std::string Describe(const RecordingSurface::Call& call)
{
    using Op = RecordingSurface::Op;
    const std::string at = std::to_string(call.X) + "," + std::to_string(call.Y);
    switch (call.Kind) {
    case Op::SelectPen:
        if (call.PenSelected == nullptr) {
            return "pen initial";
        }
        return "pen " + std::to_string(call.PenSelected->Red) + "," +
               std::to_string(call.PenSelected->Green) + "," +
               std::to_string(call.PenSelected->Blue);
    case Op::MoveTo:
        return "move " + at;
    case Op::LineTo:
        return "line " + at;
    case Op::DrawIcon:
        return "icon " + at + " " + std::to_string(call.Icon);
    case Op::TextOut:
        return "text " + at + " [" + call.Text + "]";
    }
    return "?";
}

class ScenePainterTest : public ::testing::Test {
protected:
    ScenePainterTest()
    {
        world.InitDefaults();
        world.Seed(SEED_INITIAL);
        for (CPBowl& p : world.PBowls) {
            p.Alive = false;
        }
        for (CCBowl& c : world.CBowls) {
            c.Alive = false;
        }
    }

    CPBowl& AddPBowl(std::size_t slot, Point at, Point velocity)
    {
        CPBowl& p = world.PBowls[slot];
        p.Alive = true;
        p.SetPosition(at.X, at.Y);
        p.SetVelocity(velocity.X, velocity.Y);
        return p;
    }

    CCBowl& AddCBowl(std::size_t slot, Point at, Point velocity, std::int32_t life)
    {
        CCBowl& c = world.CBowls[slot];
        c.Init();
        c.Life = life;
        c.SetPosition(at.X, at.Y);
        c.SetVelocity(velocity.X, velocity.Y);
        return c;
    }

    std::vector<std::string> Paint(Point start = {0, 0})
    {
        RecordingSurface surface(start);
        PaintScene(world, surface, pens);
        EXPECT_EQ(surface.CurrentPosition(), start);
        EXPECT_EQ(surface.SelectedPen(), nullptr);
        std::vector<std::string> calls;
        for (const auto& call : surface.Calls) {
            calls.push_back(Describe(call));
        }
        return calls;
    }

    // Calls of one kind only, in order.
    static std::vector<std::string> Only(const std::vector<std::string>& calls,
                                         const std::string& prefix)
    {
        std::vector<std::string> kept;
        for (const auto& call : calls) {
            if (call.rfind(prefix, 0) == 0) {
                kept.push_back(call);
            }
        }
        return kept;
    }

    // The calls after the pen `from` is selected up to the next pen selection.
    static std::vector<std::string> Between(const std::vector<std::string>& calls,
                                            const std::string& from)
    {
        std::vector<std::string> run;
        bool inside = false;
        for (const auto& call : calls) {
            if (inside && call.rfind("pen ", 0) == 0) {
                break;
            }
            if (inside) {
                run.push_back(call);
            }
            if (call == from) {
                inside = true;
            }
        }
        return run;
    }

    std::vector<std::string> CreatureIconCalls(const std::vector<std::string>& calls)
    {
        auto icons = Only(calls, "icon ");
        icons.resize(icons.size() - 3);
        return icons;
    }

    ManualClock clock{1700000000};
    CBowlWorld world{clock};
    ScenePens pens;
};

TEST_F(ScenePainterTest, DrawsTheWholeSceneInOrderAndRestoresTheSurface)
{
    world.SetFrameSize(FRAME_SMALL);
    world.GraphScale = GRAPH_SCALE_600;
    world.StepCount = 10; // 3 graph points in the first stage
    world.History[0] = {60, 12};
    world.History[1] = {66, 18};
    world.History[2] = {600, 3};
    AddPBowl(3, {100, 200}, {2, -2});
    AddCBowl(5, {300, 250}, {-4, 4}, 50);

    const std::vector<std::string> expected = {
        "pen 0,0,0",
        "move 20,140",
        "line 20,380",
        "move 20,140",
        "line 480,140",
        "move 480,140",
        "line 480,380",
        "move 20,380",
        "line 480,380",
        "icon 100,200 147",
        "icon 300,250 152",
        "move 20,10",
        "line 20,110",
        "move 20,110",
        "line 620,110",
        "text 11,3 [600]",
        "pen 0,190,0",
        "move 20,110",
        "line 20,100",
        "move 20,100",
        "line 21,99",
        "move 21,99",
        "line 22,10",
        "pen 190,0,0",
        "move 20,110",
        "line 20,108",
        "move 20,108",
        "line 21,107",
        "move 21,107",
        "line 22,110",
        "icon 30,120 131",
        "text 50,120 [  1]",
        "icon 100,120 134",
        "text 120,120 [  1]",
        "icon 170,120 133",
        "text 190,120 [  0]",
        "text 350,120 [STEP]",
        "text 430,120 [     10]",
        "move 7,9",
        "pen initial",
    };
    EXPECT_EQ(Paint({7, 9}), expected);
}

TEST_F(ScenePainterTest, RestoresAPenTheSurfaceHadSelected)
{
    const Pen own{1, 2, 3};
    RecordingSurface surface({-4, 1000});
    surface.SelectPen(&own);
    PaintScene(world, surface, pens);
    EXPECT_EQ(surface.SelectedPen(), &own);
    EXPECT_EQ(surface.CurrentPosition(), (Point{-4, 1000}));
}

struct AgeingCase {
    std::int32_t LifeBefore;
    bool Drawn;
    IconId Icon;
    const char* Legend4;
    const char* Legend3;
};

void PrintTo(const AgeingCase& c, std::ostream* os)
{
    *os << "life " << c.LifeBefore;
}

class CBowlAgeingTest : public ScenePainterTest,
                        public ::testing::WithParamInterface<AgeingCase> {};

TEST_P(CBowlAgeingTest, EvaluatesOnceAndDrawsByTheResult)
{
    const AgeingCase& c = GetParam();
    const CCBowl& bowl = AddCBowl(7, {200, 300}, {-1, -1}, c.LifeBefore);

    const auto calls = Paint();

    EXPECT_EQ(bowl.Life, c.LifeBefore - 1);
    EXPECT_EQ(bowl.Alive, c.Drawn);
    const auto icons = CreatureIconCalls(calls);
    if (c.Drawn) {
        EXPECT_EQ(icons, std::vector<std::string>{"icon 200,300 " + std::to_string(c.Icon)});
    } else {
        EXPECT_TRUE(icons.empty());
    }
    const auto texts = Only(calls, "text ");
    EXPECT_EQ(texts[2], std::string("text 120,120 [") + c.Legend4 + "]");
    EXPECT_EQ(texts[3], std::string("text 190,120 [") + c.Legend3 + "]");
}

INSTANTIATE_TEST_SUITE_P(Life, CBowlAgeingTest,
                         ::testing::Values(AgeingCase{1, false, 0, "  0", "  0"},
                                           AgeingCase{0, false, 0, "  0", "  0"},
                                           AgeingCase{-5, false, 0, "  0", "  0"},
                                           AgeingCase{2, true, IDI_CBOWL4_UL, "  1", "  0"},
                                           AgeingCase{100, true, IDI_CBOWL4_UL, "  1", "  0"},
                                           AgeingCase{101, true, IDI_CBOWL3_UL, "  0", "  1"},
                                           AgeingCase{6000, true, IDI_CBOWL3_UL, "  0", "  1"}));

TEST_F(ScenePainterTest, EachPaintAgesEveryLivingCBowlOnceAndLeavesDeadOnesAlone)
{
    AddCBowl(0, {50, 150}, {1, 1}, 150);
    AddCBowl(255, {60, 160}, {1, 1}, 2);
    CCBowl& dead = AddCBowl(100, {70, 170}, {1, 1}, 50);
    dead.Alive = false;

    Paint();
    EXPECT_EQ(world.CBowls[0].Life, 149);
    EXPECT_EQ(world.CBowls[255].Life, 1);
    EXPECT_TRUE(world.CBowls[255].Alive);

    const auto second = Paint();
    EXPECT_EQ(world.CBowls[0].Life, 148);
    EXPECT_FALSE(world.CBowls[255].Alive);
    EXPECT_EQ(dead.Life, 50);
    EXPECT_EQ(CreatureIconCalls(second), std::vector<std::string>{"icon 50,150 154"});
}

struct HeadingCase {
    Point Velocity;
    IconId PBowl;
    IconId Strong;
    IconId Weak;
};

void PrintTo(const HeadingCase& c, std::ostream* os)
{
    *os << "velocity " << c.Velocity.X << "," << c.Velocity.Y;
}

class HeadingTest : public ScenePainterTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, PictureFollowsTheSignsOfTheVelocity)
{
    const HeadingCase& c = GetParam();
    AddPBowl(0, {40, 150}, c.Velocity);
    AddCBowl(0, {41, 151}, c.Velocity, 50);
    AddCBowl(1, {42, 152}, c.Velocity, 500);

    const std::vector<std::string> expected = {
        "icon 40,150 " + std::to_string(c.PBowl),
        "icon 41,151 " + std::to_string(c.Weak),
        "icon 42,152 " + std::to_string(c.Strong),
    };
    EXPECT_EQ(CreatureIconCalls(Paint()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Velocity, HeadingTest,
    ::testing::Values(HeadingCase{{0, 0}, IDI_PBOWL_DR, IDI_CBOWL3_DR, IDI_CBOWL4_DR},
                      HeadingCase{{0, -3}, IDI_PBOWL_UR, IDI_CBOWL3_UR, IDI_CBOWL4_UR},
                      HeadingCase{{-3, 0}, IDI_PBOWL_DL, IDI_CBOWL3_DL, IDI_CBOWL4_DL},
                      HeadingCase{{-3, -3}, IDI_PBOWL_UL, IDI_CBOWL3_UL, IDI_CBOWL4_UL},
                      HeadingCase{{5, 5}, IDI_PBOWL_DR, IDI_CBOWL3_DR, IDI_CBOWL4_DR},
                      HeadingCase{{-1, 7}, IDI_PBOWL_DL, IDI_CBOWL3_DL, IDI_CBOWL4_DL}));

TEST_F(ScenePainterTest, DrawsEveryLivingPBowlWhateverTheLimit)
{
    world.PBowlLimit = 35;
    AddPBowl(34, {30, 150}, {1, 1});
    AddPBowl(35, {31, 151}, {1, 1});
    AddPBowl(511, {32, 152}, {1, 1});

    const auto calls = Paint();
    const std::vector<std::string> expected = {"icon 30,150 153", "icon 31,151 153",
                                               "icon 32,152 153"};
    EXPECT_EQ(CreatureIconCalls(calls), expected);
    EXPECT_EQ(Only(calls, "text ")[1], "text 50,120 [  3]");
}

TEST_F(ScenePainterTest, CreaturesAreDrawnInSlotOrderPBowlsFirst)
{
    AddCBowl(0, {1, 1}, {1, 1}, 50);
    AddPBowl(9, {2, 2}, {1, 1});
    AddPBowl(1, {3, 3}, {1, 1});
    AddCBowl(200, {4, 4}, {1, 1}, 50);
    const std::vector<std::string> expected = {"icon 3,3 153", "icon 2,2 153", "icon 1,1 155",
                                               "icon 4,4 155"};
    EXPECT_EQ(CreatureIconCalls(Paint()), expected);
}

struct FrameCase {
    std::int32_t FrameSize;
    std::int32_t Right;
    std::int32_t Bottom;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << "frame " << c.FrameSize;
}

class FrameTest : public ScenePainterTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, FrameEdgesBySize)
{
    const FrameCase& c = GetParam();
    world.FrameSize = c.FrameSize;
    auto calls = Paint();
    calls.resize(9);
    const std::string r = std::to_string(c.Right);
    const std::string b = std::to_string(c.Bottom);
    const std::vector<std::string> expected = {
        "pen 0,0,0",           "move 20,140",        "line 20," + b,
        "move 20,140",         "line " + r + ",140", "move " + r + ",140",
        "line " + r + "," + b, "move 20," + b,       "line " + r + "," + b,
    };
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameTest,
                         ::testing::Values(FrameCase{FRAME_SMALL, 480, 380},
                                           FrameCase{FRAME_MID, 620, 470},
                                           FrameCase{FRAME_LARGE, 900, 670}, FrameCase{0, 620, 470},
                                           FrameCase{-10003, 620, 470}));

struct ScaleCase {
    std::int32_t GraphScale;
    std::int32_t Count;
    const char* Label;
    std::int32_t PointY;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << "scale " << c.GraphScale << " count " << c.Count;
}

class ScaleTest : public ScenePainterTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, LabelAndDivisorByGraphScale)
{
    const ScaleCase& c = GetParam();
    world.GraphScale = c.GraphScale;
    world.StepCount = 4; // one graph point
    world.History[0] = {c.Count, 0};

    const auto calls = Paint();
    EXPECT_EQ(Only(calls, "text ")[0], std::string("text 11,3 [") + c.Label + "]");
    const std::vector<std::string> green = {"move 20,110", "line 20," + std::to_string(c.PointY)};
    EXPECT_EQ(Between(calls, "pen 0,190,0"), green);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleTest,
                         ::testing::Values(ScaleCase{GRAPH_SCALE_600, 150, "600", 85},
                                           ScaleCase{GRAPH_SCALE_300, 150, "300", 60},
                                           ScaleCase{GRAPH_SCALE_100, 150, "100", -40},
                                           ScaleCase{GRAPH_SCALE_600, 5, "600", 110},
                                           ScaleCase{5, 150, "300", 60},
                                           ScaleCase{-1, 299, "300", 11}));

TEST_F(ScenePainterTest, NoPopulationLinesWithoutGraphPoints)
{
    for (const std::int32_t stage : {2000, HISTORY_STOPPED}) {
        world.HistoryStage = stage;
        world.StepCount = stage == 2000 ? 3 : 600001;
        const auto calls = Paint();
        const std::vector<std::string> onlyMove = {"move 20,110"};
        EXPECT_EQ(Between(calls, "pen 0,190,0"), onlyMove) << stage;
        const auto red = Between(calls, "pen 190,0,0");
        EXPECT_EQ(red.at(0), "move 20,110") << stage;
        EXPECT_EQ(red.at(1), "icon 30,120 131") << stage;
        EXPECT_EQ(Only(calls, "text 11,3").size(), 1U) << stage;
    }
}

TEST_F(ScenePainterTest, OnePointIsAVerticalStrokeFromTheBaseline)
{
    world.StepCount = 4;
    world.History[0] = {30, 90};
    const auto calls = Paint();
    EXPECT_EQ(Between(calls, "pen 0,190,0"),
              (std::vector<std::string>{"move 20,110", "line 20,100"}));
    const auto red = Between(calls, "pen 190,0,0");
    EXPECT_EQ(std::vector<std::string>(red.begin(), red.begin() + 2),
              (std::vector<std::string>{"move 20,110", "line 20,80"}));
}

TEST_F(ScenePainterTest, AFullGraphIsOneRunOfSixHundredSteps)
{
    world.StepCount = 2000;
    for (std::size_t b = 0; b < 600; ++b) {
        world.History[b] = {static_cast<std::int32_t>(b % 7) * 3, 0};
    }
    const auto green = Between(Paint(), "pen 0,190,0");
    ASSERT_EQ(green.size(), 2U + 2 * 599);
    EXPECT_EQ(green[1198], "move 618," + std::to_string(110 - (598 % 7)));
    EXPECT_EQ(green[1199], "line 619," + std::to_string(110 - (599 % 7)));
}

TEST_F(ScenePainterTest, ACounterAheadOfTheHistoryStageDrawsAtMostTheAxis)
{
    world.HistoryStage = 2000;
    world.StepCount = 5000; // 1,500 points by the stage's formula, more than the history holds
    const auto green = Between(Paint(), "pen 0,190,0");
    ASSERT_EQ(green.size(), 2U + 2 * 599);
    EXPECT_EQ(green.back(), "line 619,110");
}

struct LegendCase {
    std::int32_t PBowls;
    std::int32_t StepCount;
    const char* Count;
    const char* Step;
};

void PrintTo(const LegendCase& c, std::ostream* os)
{
    *os << c.PBowls << " pbowls step " << c.StepCount;
}

class LegendTest : public ScenePainterTest, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(LegendTest, CountsAndStepAreRightAlignedAndNeverCut)
{
    const LegendCase& c = GetParam();
    world.HistoryStage = HISTORY_STOPPED;
    world.StepCount = c.StepCount;
    for (std::int32_t i = 0; i < c.PBowls; ++i) {
        AddPBowl(static_cast<std::size_t>(i), {30, 150}, {1, 1});
    }
    const auto texts = Only(Paint(), "text ");
    ASSERT_EQ(texts.size(), 6U);
    EXPECT_EQ(texts[1], std::string("text 50,120 [") + c.Count + "]");
    EXPECT_EQ(texts[4], "text 350,120 [STEP]");
    EXPECT_EQ(texts[5], std::string("text 430,120 [") + c.Step + "]");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LegendTest,
    ::testing::Values(LegendCase{7, 0, "  7", "      0"}, LegendCase{0, 1234567, "  0", "1234567"},
                      LegendCase{512, 10000000, "512", "10000000"},
                      LegendCase{12, std::numeric_limits<std::int32_t>::max(), " 12", "2147483647"},
                      LegendCase{100, -5, "100", "     -5"}));

} // namespace
