// SPDX-License-Identifier: MIT
#include "display/ScenePainter.h"
#include "EmptyPools.h"
#include "RecordedScene.h"
#include "RecordingSurface.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace pelloria;
using pelloria::test::RecordedScene;

namespace {

// Pens are named as RecordedScene writes them, "red,green,blue", so these strings must match its
// format exactly.
const std::string Black = "0,0,0";
const std::string Green = "0,190,0";
const std::string Red = "190,0,0";

// A population line as strokes: the rise from the baseline to the first point, then
// one step of one pixel to the right from each point to the next.
std::multiset<std::string> PopulationStrokes(const std::vector<std::int32_t>& heights)
{
    // Point b stands at x = 20 + b and y = 110 - height. Heights {10, 11, 100} give
    // "20,110>20,100", "20,100>21,99" and "21,99>22,10". A multiset ignores the drawing order but
    // still notices a stroke drawn twice.
    std::multiset<std::string> strokes;
    for (std::size_t b = 0; b < heights.size(); ++b) {
        const std::int32_t x = 20 + static_cast<std::int32_t>(b);
        const std::string from =
            b == 0 ? "20,110" : std::to_string(x - 1) + "," + std::to_string(110 - heights[b - 1]);
        strokes.insert(from + ">" + std::to_string(x) + "," + std::to_string(110 - heights[b]));
    }
    return strokes;
}

// The arena's frame, and the graph's two axes.
std::multiset<std::string> FrameAndAxes(std::int32_t right, std::int32_t bottom)
{
    // The strings fix the direction of each stroke as well as its ends: an edge drawn from the far
    // end would not match. The axes are included because they share the black pen with the frame.
    const std::string r = std::to_string(right);
    const std::string b = std::to_string(bottom);
    return {"20,140>20," + b,
            "20,140>" + r + ",140",
            r + ",140>" + r + "," + b,
            "20," + b + ">" + r + "," + b,
            "20,10>20,110",
            "20,110>620,110"};
}

// Gives each test a world without creatures, to which it adds the few it needs, and a Paint that
// turns one PaintScene call into a RecordedScene to compare with.
class ScenePainterTest : public ::testing::Test {
protected:
    ScenePainterTest()
    {
        world.InitDefaults();
        world.Seed(SEED_INITIAL);
        // Must follow the seeding, which would otherwise leave its own creatures among those the
        // tests add.
        test::EmptyPools(world);
    }

    // Puts a living PBowl straight into a slot, past any limit the world sets. Avoid the places
    // (30, 120), (100, 120) and (170, 120): RecordedScene tells legend pictures by position and
    // would take the creature for one of them.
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
        // Init comes first so that it cannot undo the values set below. It also brings the
        // creature to life, as Alive is not set here; a test that wants a dead one clears Alive
        // afterwards.
        c.Init();
        c.Life = life;
        c.SetPosition(at.X, at.Y);
        c.SetVelocity(velocity.X, velocity.Y);
        return c;
    }

    // Paints once, checks that the surface's pen and position are restored, and
    // reads what was drawn.
    RecordedScene Paint(Point start = {0, 0})
    {
        // The same start goes to the surface and to RecordedScene, which needs it to name a stroke
        // drawn before the first MoveTo.
        RecordingSurface surface(start);
        // Painting changes the world: each living CBowl loses one Life, so a test that calls Paint
        // twice ages them twice.
        PaintScene(world, surface, pens);
        EXPECT_EQ(surface.CurrentPosition(), start);
        // Null stands for the pen the surface began with, since none was selected before the
        // paint.
        EXPECT_EQ(surface.SelectedPen(), nullptr);
        return RecordedScene(surface.Calls, start);
    }

    ManualClock clock{1700000000};
    // Declared after clock, which it is constructed from.
    CBowlWorld world{clock};
    ScenePens pens;
};

TEST_F(ScenePainterTest, DrawsFrameCreaturesGraphAndLegend)
{
    world.SetFrameSize(FRAME_SMALL);
    world.GraphScale = GRAPH_SCALE_600;
    world.StepCount = 10; // 3 graph points in the first stage
    // Each entry holds the PBowl count and then the CBowl count. At scale 600 they are divided by
    // 6, rounding down: 60, 66 and 600 give heights 10, 11 and 100, and 12, 18 and 3 give 2, 3 and
    // 0.
    world.History[0] = {60, 12};
    world.History[1] = {66, 18};
    world.History[2] = {600, 3};
    AddPBowl(3, {100, 200}, {2, -2});
    AddCBowl(5, {300, 250}, {-4, 4}, 50);

    const RecordedScene scene = Paint({7, 9});

    EXPECT_EQ(scene.StrokesOf(Black), FrameAndAxes(480, 380));
    EXPECT_EQ(scene.StrokesOf(Green), PopulationStrokes({10, 11, 100}));
    EXPECT_EQ(scene.StrokesOf(Red), PopulationStrokes({2, 3, 0}));
    // Six strokes for frame and axes plus three for each population line.
    EXPECT_EQ(scene.Strokes.size(), 12U) << "no stroke in another pen";
    EXPECT_EQ(scene.CreatureIcons(), (std::vector<std::string>{"100,200 147", "300,250 152"}));
    EXPECT_EQ(scene.LegendIcons(),
              (std::vector<std::string>{"30,120 131", "100,120 134", "170,120 133"}));
    const std::multiset<std::string> texts = {"11,3 [600]",     "50,120 [  1]",
                                              "120,120 [  1]",  "190,120 [  0]",
                                              "350,120 [STEP]", "430,120 [     10]"};
    EXPECT_EQ(scene.AllTexts(), texts);

    // The creatures cover the frame, and the CBOWL line covers the PBOWL line.
    for (const char* edge :
         {"20,140>20,380", "20,140>480,140", "480,140>480,380", "20,380>480,380"}) {
        for (const std::string& icon : scene.CreatureIcons()) {
            // CallOf returns SIZE_MAX for a stroke that was not drawn, so a missing edge fails
            // here too.
            EXPECT_LT(scene.CallOf(edge), scene.CallOf(icon)) << edge << " after " << icon;
        }
    }
    // The last green stroke comes before the first red one, so the two lines are not interleaved.
    EXPECT_LT(scene.CallsOf(Green).second, scene.CallsOf(Red).first);
}

TEST_F(ScenePainterTest, RestoresAPenTheSurfaceHadSelected)
{
    const Pen own{1, 2, 3};
    RecordingSurface surface({-4, 1000});
    // A pen selected before the paint must come back as the same object, hence the comparison of
    // addresses below; the start lies far outside the scene to show that the position is restored
    // whatever it is.
    surface.SelectPen(&own);
    PaintScene(world, surface, pens);
    EXPECT_EQ(surface.SelectedPen(), &own);
    EXPECT_EQ(surface.CurrentPosition(), (Point{-4, 1000}));
}

// LifeBefore is the value before the paint, while the other fields describe the result after it.
// Icon is not looked at when Drawn is false.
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

    const RecordedScene scene = Paint();

    // The loss is exactly one even for a Life that is already zero or negative, so -5 becomes -6.
    EXPECT_EQ(bowl.Life, c.LifeBefore - 1);
    EXPECT_EQ(bowl.Alive, c.Drawn);
    const auto icons = scene.CreatureIcons();
    if (c.Drawn) {
        EXPECT_EQ(icons, std::vector<std::string>{"200,300 " + std::to_string(c.Icon)});
    } else {
        EXPECT_TRUE(icons.empty());
    }
    // The legend counts the creatures after ageing: one that dies in this paint is neither drawn
    // nor counted.
    EXPECT_EQ(scene.TextAt(120, 120), c.Legend4);
    EXPECT_EQ(scene.TextAt(190, 120), c.Legend3);
}

// The limits apply to the aged value. Life 1 drops to 0 and dies, while 2 drops to 1 and lives.
// Life 100 drops to 99 and gets the CBOWL4 picture, while 101 drops to 100 and gets CBOWL3.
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
    // Life stays at 50, so what keeps this creature from being drawn or aged is Alive alone.
    dead.Alive = false;

    Paint();
    EXPECT_EQ(world.CBowls[0].Life, 149);
    EXPECT_EQ(world.CBowls[255].Life, 1);
    EXPECT_TRUE(world.CBowls[255].Alive);

    // Slot 255 goes from 1 to 0 in this second paint and is already missing from its pictures.
    const RecordedScene second = Paint();
    EXPECT_EQ(world.CBowls[0].Life, 148);
    EXPECT_FALSE(world.CBowls[255].Alive);
    EXPECT_EQ(dead.Life, 50);
    EXPECT_EQ(second.CreatureIcons(), std::vector<std::string>{"50,150 154"});
}

// Strong is the picture expected for a Life of 500 and Weak the one for 50.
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
    // The positions differ by one pixel, so each expected string belongs to one creature only.
    AddPBowl(0, {40, 150}, c.Velocity);
    AddCBowl(0, {41, 151}, c.Velocity, 50);
    AddCBowl(1, {42, 152}, c.Velocity, 500);

    const std::vector<std::string> expected = {
        "40,150 " + std::to_string(c.PBowl),
        "41,151 " + std::to_string(c.Weak),
        "42,152 " + std::to_string(c.Strong),
    };
    EXPECT_EQ(Paint().CreatureIcons(), expected);
}

// Only a negative component turns the picture left or up; zero counts as right or down. Velocity
// (0, -3) therefore gives the UR pictures and (-3, 0) the DL ones.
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
    // Slot 34 is the last one within the limit of 35, while 35 and 511 lie beyond it; all three
    // must be drawn and counted.
    AddPBowl(34, {30, 150}, {1, 1});
    AddPBowl(35, {31, 151}, {1, 1});
    AddPBowl(511, {32, 152}, {1, 1});

    const RecordedScene scene = Paint();
    const std::vector<std::string> expected = {"30,150 153", "31,151 153", "32,152 153"};
    EXPECT_EQ(scene.CreatureIcons(), expected);
    EXPECT_EQ(scene.TextAt(50, 120), "  3");
}

TEST_F(ScenePainterTest, CreaturesAreDrawnInSlotOrderPBowlsFirst)
{
    // Added out of order on purpose: the expected list follows the slots, PBowls 1 and 9 and then
    // CBowls 0 and 200, not the order of these calls.
    AddCBowl(0, {1, 1}, {1, 1}, 50);
    AddPBowl(9, {2, 2}, {1, 1});
    AddPBowl(1, {3, 3}, {1, 1});
    AddCBowl(200, {4, 4}, {1, 1}, 50);
    const std::vector<std::string> expected = {"3,3 153", "2,2 153", "1,1 155", "4,4 155"};
    EXPECT_EQ(Paint().CreatureIcons(), expected);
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
    // Sets the field directly, so that values which are no frame size, such as 0 and -10003, reach
    // the painter; they are drawn with the edges of the middle frame.
    world.FrameSize = c.FrameSize;
    EXPECT_EQ(Paint().StrokesOf(Black), FrameAndAxes(c.Right, c.Bottom));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameTest,
                         ::testing::Values(FrameCase{FRAME_SMALL, 480, 380},
                                           FrameCase{FRAME_MID, 620, 470},
                                           FrameCase{FRAME_LARGE, 900, 670}, FrameCase{0, 620, 470},
                                           FrameCase{-10003, 620, 470}));

// PointY is 110 minus Count divided by the scale's divisor, which is 6, 3 or 1.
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

    const RecordedScene scene = Paint();
    EXPECT_EQ(scene.TextAt(11, 3), c.Label);
    EXPECT_EQ(scene.StrokesOf(Green),
              std::multiset<std::string>{"20,110>20," + std::to_string(c.PointY)});
}

// 150 gives 110 - 25 = 85, 110 - 50 = 60 and 110 - 150 = -40, so a high point is not held at the
// top of the axis. Division rounds down: 5 / 6 is 0 and 299 / 3 is 99. Unknown scales behave like
// 300.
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
        // Three steps are one too few for the first point in stage 2000. Once the history has
        // stopped, even a large step count gives no points.
        world.StepCount = stage == 2000 ? 3 : 600001;
        const RecordedScene scene = Paint();
        EXPECT_TRUE(scene.StrokesOf(Green).empty()) << stage;
        EXPECT_TRUE(scene.StrokesOf(Red).empty()) << stage;
        EXPECT_EQ(scene.StrokesOf(Black).size(), 6U) << stage;
        EXPECT_EQ(scene.TextAt(11, 3), "300") << stage;
    }
}

TEST_F(ScenePainterTest, OnePointIsAVerticalStrokeFromTheBaseline)
{
    world.StepCount = 4;
    // The default scale divides by 3, so 30 and 90 become heights 10 and 30.
    world.History[0] = {30, 90};
    const RecordedScene scene = Paint();
    EXPECT_EQ(scene.StrokesOf(Green), std::multiset<std::string>{"20,110>20,100"});
    EXPECT_EQ(scene.StrokesOf(Red), std::multiset<std::string>{"20,110>20,80"});
}

TEST_F(ScenePainterTest, AFullGraphIsOneRunOfSixHundredSteps)
{
    world.StepCount = 2000;
    std::vector<std::int32_t> heights;
    for (std::size_t b = 0; b < 600; ++b) {
        // Multiplying by 3 cancels the default divisor, so the heights are b % 7 exactly.
        world.History[b] = {static_cast<std::int32_t>(b % 7) * 3, 0};
        heights.push_back(static_cast<std::int32_t>(b % 7));
    }
    const RecordedScene scene = Paint();
    EXPECT_EQ(scene.StrokesOf(Green), PopulationStrokes(heights));
    // The last point is b = 599 at x = 619. 598 % 7 is 3 and 599 % 7 is 4, which puts the ends at
    // y = 107 and 106.
    EXPECT_EQ(scene.StrokesOf(Green).count("618,107>619,106"), 1U);
}

TEST_F(ScenePainterTest, ACounterAheadOfTheHistoryStageDrawsAtMostTheAxis)
{
    world.HistoryStage = 2000;
    world.StepCount = 5000; // 1,500 points by the stage's formula, more than the history holds
    const RecordedScene scene = Paint();
    // The line must stop at 600 points. No history is filled in here, so the expected points all
    // lie on the baseline, and the first stroke has zero length.
    EXPECT_EQ(scene.StrokesOf(Green), PopulationStrokes(std::vector<std::int32_t>(600, 0)));
    EXPECT_EQ(scene.StrokesOf(Green).count("618,110>619,110"), 1U);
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
    // Keeps the graph empty, so the step count can take extreme values without affecting anything
    // but its text.
    world.HistoryStage = HISTORY_STOPPED;
    world.StepCount = c.StepCount;
    for (std::int32_t i = 0; i < c.PBowls; ++i) {
        // All share one position, since only their number matters; 512 of them fill slots 0 to
        // 511.
        AddPBowl(static_cast<std::size_t>(i), {30, 150}, {1, 1});
    }
    const RecordedScene scene = Paint();
    // The scale label, three creature counts, the word STEP and the step number.
    ASSERT_EQ(scene.Texts.size(), 6U);
    EXPECT_EQ(scene.TextAt(50, 120), c.Count);
    EXPECT_EQ(scene.TextAt(350, 120), "STEP");
    EXPECT_EQ(scene.TextAt(430, 120), c.Step);
}

// Counts are padded to 3 characters and steps to 7. 10000000 has 8 digits and is written whole,
// while -5 gets five spaces in front, as the sign takes up one place.
INSTANTIATE_TEST_SUITE_P(
    Formats, LegendTest,
    ::testing::Values(LegendCase{7, 0, "  7", "      0"}, LegendCase{0, 1234567, "  0", "1234567"},
                      LegendCase{512, 10000000, "512", "10000000"},
                      LegendCase{12, std::numeric_limits<std::int32_t>::max(), " 12", "2147483647"},
                      LegendCase{100, -5, "100", "     -5"}));

} // namespace
