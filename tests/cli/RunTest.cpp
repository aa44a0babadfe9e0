// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "RecordingSurface.h"
#include "WorldDifference.h"
#include "display/ScenePainter.h"
#include "formats/StateJson.h"
#include "model/SettingTable.h"
#include "run/PaintObserver.h"
#include "run/RunStatistics.h"
#include "run/SceneImage.h"
#include "run/SimulationRun.h"

#include <array>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

class SampleLog final : public RunObserver {
public:
    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override
    {
        Steps.push_back(step);
        PBowls.push_back(pbowls);
        CBowls.push_back(cbowls);
    }
    std::vector<std::int64_t> Steps;
    std::vector<std::int32_t> PBowls;
    std::vector<std::int32_t> CBowls;
};

RunConfig Config(std::int64_t steps, std::int64_t clockStart,
                 std::vector<std::pair<const char*, std::int32_t>> settings = {})
{
    RunConfig config;
    config.Steps = steps;
    config.ClockStart = clockStart;
    for (const auto& [name, value] : settings) {
        config.Settings.push_back({SettingTable::Find(name), value});
    }
    return config;
}

SampleLog RunLogged(const RunConfig& config)
{
    SampleLog log;
    SimulationRun run(config);
    const std::array<RunObserver*, 1> observers{&log};
    run.Run(observers);
    return log;
}

TEST(VirtualClock, StepKReadsStartPlusElapsedWholeSeconds)
{
    struct Case {
        std::int32_t Interval;
        std::int64_t Step;
        std::int64_t Elapsed;
    };
    const Case cases[] = {{100, 9, 0}, {100, 10, 1}, {100, 25, 2}, {30, 33, 0},
                          {30, 34, 1}, {10, 99, 0},  {10, 100, 1}, {200, 2147483647, 429496729}};
    for (const Case& c : cases) {
        SimulationRun run(Config(0, 1700000000, {{"step-interval", c.Interval}}));
        run.Begin(nullptr);
        EXPECT_EQ(run.ClockReadingForStep(c.Step), 1700000000 + c.Elapsed)
            << c.Interval << " ms, step " << c.Step;
    }
}

TEST(VirtualClock, EveryStepReseedsFromItsOwnReading)
{
    // Every step ends with a reseed (its own or the last Move's), so the
    // generator's state shows the clock the step read, truncated to 32 bits.
    const std::int64_t start = (std::int64_t{1} << 32) + 5;
    SimulationRun run(Config(0, start, {{"step-interval", 30}}));
    run.Begin(nullptr);
    for (std::int64_t k = 1; k <= 70; ++k) {
        run.Advance(nullptr);
        EXPECT_EQ(run.World().Random.GetState(), static_cast<std::uint32_t>(5 + k * 30 / 1000))
            << "step " << k;
        EXPECT_EQ(run.World().StepCount, k);
    }
}

// Takes every drawing call and shows nothing, but makes the painter draw.
class DrawingIntoNothing final : public ScreenSurface {
public:
    void BeginPaint(const ScreenRegion&) override {}
    Point CurrentPosition() const override { return {0, 0}; }
    const Pen* SelectPen(const Pen*) override { return nullptr; }
    void MoveTo(std::int32_t, std::int32_t) override {}
    void LineTo(std::int32_t, std::int32_t) override {}
    void DrawIcon(std::int32_t, std::int32_t, IconId) override { ++Icons; }
    void TextOut(std::int32_t, std::int32_t, std::string_view) override {}

    std::int64_t Icons = 0;
};

TEST(UnseenPaint, ChangesTheWorldExactlyAsADrawnPaint)
{
    // Crowded, sparse and starving worlds, and CBOWLs left at LIFE 0 by breeding
    // with a reset LIFE of 0, which the next paint must kill.
    const std::vector<RunConfig> configs{
        Config(600, 1700000035),
        Config(600, 1700000035, {{"pbowl-limit", 512}, {"pbowl-breed-speed", 0}}),
        Config(600, 42,
               {{"cbowl-initial-life", 0},
                {"cbowl-breed-life", 100},
                {"cbowl-gain", 60},
                {"pbowl-limit", 200},
                {"cbowl-initial-count", 40}}),
        Config(400, 7, {{"pbowl-initial-count", 0}, {"cbowl-initial-count", 127}}),
    };
    for (const RunConfig& config : configs) {
        SimulationRun painted(config);
        SimulationRun unseen(config);
        DrawingIntoNothing surface;
        painted.Begin(&surface);
        unseen.Begin(nullptr);
        bool sawDeath = false;
        for (std::int64_t k = 0; k <= config.Steps; ++k) {
            if (k > 0) {
                const std::int32_t before = painted.World().CountLivingCBowls();
                painted.Advance(&surface);
                unseen.Advance(nullptr);
                sawDeath = sawDeath || painted.World().CountLivingCBowls() < before;
            }
            ASSERT_EQ(test::WorldDifference(unseen.World(), painted.World()), "")
                << "clock " << config.ClockStart << ", step " << k;
        }
        EXPECT_EQ(StateJson::Text(unseen.World()), StateJson::Text(painted.World()));
        EXPECT_TRUE(sawDeath) << config.ClockStart;
        EXPECT_GT(surface.Icons, 0) << "the drawn paint must really draw";
    }
}

TEST(SimulationRun, SeedsAsAtStartUpUnlessSomethingWasChanged)
{
    SimulationRun plain(Config(0, 1));
    plain.Begin(nullptr);
    EXPECT_EQ(plain.World().CBowls[0].ResetLife, 100);
    EXPECT_EQ(plain.World().CBowls[0].BreedLife, 400);

    RunConfig framed = Config(0, 1);
    framed.FrameSize = FRAME_MID;
    SimulationRun reset(framed);
    reset.Begin(nullptr);
    EXPECT_EQ(reset.World().CBowls[0].ResetLife, 99);
    EXPECT_EQ(reset.World().CBowls[0].BreedLife, 850);
    EXPECT_EQ(reset.World().FrameSize, FRAME_MID);

    // A reset caps the PBOWLs at the limit; the initial seeding does not.
    SimulationRun capped(Config(0, 1, {{"pbowl-initial-count", 50}}));
    capped.Begin(nullptr);
    EXPECT_EQ(capped.World().CountLivingPBowls(), 35);
}

TEST(SimulationRun, LoneCBowlsLoseOneLifePerPaintFromTheFirstPaint)
{
    // Three CBOWLs and no prey: LIFE 100 at the seeding, 99 after the first paint,
    // 99 - k after the paint of step k. Hunting finds nothing and LIFE never passes
    // the breeding LIFE, so all three die in the paint of step 99.
    const SampleLog log = RunLogged(
        Config(120, 1700000035, {{"pbowl-initial-count", 0}, {"cbowl-initial-count", 3}}));
    ASSERT_EQ(log.Steps.size(), 121u);
    for (std::size_t k = 0; k <= 120; ++k) {
        EXPECT_EQ(log.Steps[k], static_cast<std::int64_t>(k));
        EXPECT_EQ(log.PBowls[k], 0);
        EXPECT_EQ(log.CBowls[k], k < 99 ? 3 : 0) << "step " << k;
    }
}

TEST(SimulationRun, LonePBowlBreedsOnItsTwelfthTurn)
{
    // Clock start 1700000035 seeds the generator with that number; the reset's
    // draws for PBOWL 0 are then 12194, 390 and 8934 (centred), giving x 444,
    // y 425 and a breeding period of 8934 % 3 + 10 = 10. The clock counts 0..11
    // over the first eleven turns and fires on the twelfth, in step 12; the child
    // takes slot 1 and the limit of 2 allows no further birth.
    RunConfig config = Config(60, 1700000035,
                              {{"pbowl-initial-count", 1},
                               {"cbowl-initial-count", 0},
                               {"pbowl-limit", 2},
                               {"pbowl-breed-speed", 10}});
    SimulationRun start(config);
    start.Begin(nullptr);
    const CPBowl& first = start.World().PBowls[0];
    EXPECT_EQ(first.GetPosition(), (Point{444, 425}));
    EXPECT_EQ(first.BreedPeriod, 10);

    const SampleLog log = RunLogged(config);
    for (std::size_t k = 0; k <= 60; ++k) {
        EXPECT_EQ(log.PBowls[k], k < 12 ? 1 : 2) << "step " << k;
        EXPECT_EQ(log.CBowls[k], 0);
    }
}

TEST(SimulationRun, SameClockStartSameRunAnotherStartAnotherRun)
{
    const RunConfig config = Config(3000, 1700000035);
    SimulationRun a(config);
    SimulationRun b(config);
    SimulationRun c(Config(3000, 1700000036));
    for (SimulationRun* run : {&a, &b, &c}) {
        run->Run({});
    }
    EXPECT_EQ(StateJson::Text(a.World()), StateJson::Text(b.World()));
    EXPECT_NE(StateJson::Text(a.World()), StateJson::Text(c.World()));
}

TEST(SimulationRun, TheScreenShowsTheLastStepAndGetsEarlierPaintsOnlyWhereTheyLast)
{
    for (const std::int64_t steps : {0, 1, 37}) {
        RecordingSurface screen;
        SimulationRun run(Config(steps, 1700000035));
        run.Run({}, &screen);
        std::vector<std::string> counters;
        for (const RecordingSurface::Call& call : screen.Calls) {
            if (call.Kind == RecordingSurface::Op::TextOut && call.X == 430) {
                counters.push_back(call.Text);
            }
        }
        ASSERT_EQ(counters.size(), 1u) << steps;
        EXPECT_EQ(std::stoll(counters[0]), steps);
        // The last paint covers what its step asked for: the arena and the legend.
        const Rect arena = run.World().ArenaRect;
        EXPECT_TRUE(screen.Region.Contains(arena.Left, arena.Top));
        EXPECT_TRUE(screen.Region.Contains(arena.Right - 1, arena.Bottom - 1));
        EXPECT_TRUE(screen.Region.Contains(LEGEND_STRIP.Left, LEGEND_STRIP.Top));
        // Outside the arena, the legend and the graph strip, only the seeding paints.
        EXPECT_EQ(screen.Region.Contains(arena.Right + 5, arena.Top), steps == 0) << steps;
    }
}

bool SamePixels(const RasterImage& a, const RasterImage& b)
{
    const std::size_t size = a.Stride() * static_cast<std::size_t>(a.Height());
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + size, b.Data());
}

// Looks at the picture after every step.
class EveryFrame final : public PaintObserver {
public:
    bool WantsFrame(std::int64_t, bool) override { return true; }
    void OnPainted(std::int64_t, const CBowlWorld&) override {}
};

// Painting only what lasts gives the picture that painting every step gives; and
// the screen is not a fresh paint of the last step, since creatures crossing the
// arena's edge leave pixels that no later paint covers.
TEST(SimulationRun, ScreenAfterTheRunIsWhatPaintingEveryStepLeaves)
{
    struct Case {
        RunConfig Config;
        bool LeavesTraces;
    };
    RunConfig large = Config(300, 1700000041, {{"pbowl-limit", 200}});
    large.FrameSize = FRAME_LARGE;
    RunConfig small = Config(2100, 1700000035);
    small.FrameSize = FRAME_SMALL;
    for (const Case& c : {Case{large, true}, Case{small, true}, Case{Config(0, 5), false}}) {
        const std::int32_t frame = c.Config.Frame();
        SceneImage lasting(frame);
        SceneImage everyStep(frame);
        EveryFrame frames;
        SimulationRun(c.Config).Run({}, &lasting);
        SimulationRun watched(c.Config);
        watched.Run({}, &everyStep, {}, &frames);
        EXPECT_TRUE(SamePixels(lasting.Pixels(), everyStep.Pixels())) << c.Config.ClockStart;

        SceneImage fresh(frame);
        PaintSceneAsShown(watched.World(), fresh, ScenePens{});
        EXPECT_EQ(!SamePixels(fresh.Pixels(), lasting.Pixels()), c.LeavesTraces)
            << c.Config.ClockStart;
    }
}

TEST(RunStatistics, FinalMinMaxMeanAndFirstExtinction)
{
    RunStatistics statistics;
    const std::int32_t pbowls[] = {4, 0, 6, 0, 2};
    for (std::int64_t k = 0; k < 5; ++k) {
        statistics.OnSample(k, pbowls[k], 3);
    }
    EXPECT_EQ(statistics.PBowls.Final, 2);
    EXPECT_EQ(statistics.PBowls.Min, 0);
    EXPECT_EQ(statistics.PBowls.Max, 6);
    EXPECT_DOUBLE_EQ(statistics.PBowls.Mean(), 12.0 / 5.0);
    EXPECT_EQ(statistics.PBowls.FirstExtinctStep, 1);
    EXPECT_EQ(statistics.CBowls.Min, 3);
    EXPECT_EQ(statistics.CBowls.FirstExtinctStep, std::nullopt);
}

TEST_F(CliFixture, TwoRunsWithTheSameClockStartWriteTheSameFiles)
{
    const auto outputs = [&] {
        const test::CliResult result =
            Run({"--steps", "2500", "--clock-start", "1700000035", "--frame", "small", "--set",
                 "pbowl-limit=80", "--csv", PathOf("h.csv"), "--state", PathOf("s.json"), "--png",
                 PathOf("p.png")});
        EXPECT_EQ(result.Status, 0) << result.Err;
        return std::array<std::string, 3>{Read("h.csv"), Read("s.json"), Read("p.png")};
    };
    const auto first = outputs();
    const auto second = outputs();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Lines(first[0]).size(), 2502u);
}

TEST_F(CliFixture, PngDoesNotChangeTheRun)
{
    ASSERT_EQ(Run({"--steps", "700", "--clock-start", "9", "--state", PathOf("a.json")}).Status, 0);
    ASSERT_EQ(Run({"--steps", "700", "--clock-start", "9", "--state", PathOf("b.json"), "--png",
                   PathOf("p.png")})
                  .Status,
              0);
    EXPECT_EQ(Read("a.json"), Read("b.json"));
}

} // namespace
