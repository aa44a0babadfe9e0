// SPDX-License-Identifier: MIT
#include "run/ReplaySession.h"

#include "WorldDifference.h"
#include "display/ScenePainter.h"
#include "display/ScreenRegion.h"
#include "model/SettingTable.h"
#include "run/PaintedRun.h"
#include "run/ReplayScreen.h"
#include "run/RunObserver.h"
#include "run/SceneImage.h"
#include "run/SettingsForm.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pelloria {
namespace {

constexpr std::int64_t ClockStart = 1700000041;

// A screen as the window is one: a picture large enough for every arena size,
// requests gathered and painted through the session, at once when the session
// asks or at the next PaintLater. A hidden screen paints nothing.
class PictureScreen final : public ReplayScreen {
public:
    void RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) override
    {
        Pending.Add({left, top, right, bottom});
    }
    void RequestWholeRepaint() override
    {
        Pending.Add({0, 0, Image.Pixels().Width(), Image.Pixels().Height()});
    }
    void PaintNow(bool seen) override
    {
        Seen.push_back(seen);
        PaintLater();
    }
    void PaintLater()
    {
        if (!Hidden && !Pending.IsEmpty()) {
            Image.BeginPaint(Pending);
            Session->Paint(Image, Pens);
        }
        Pending.Clear();
    }

    ReplaySession* Session = nullptr;
    SceneImage Image{FRAME_LARGE};
    bool Hidden = false;
    // One entry for each paint the session asked for.
    std::vector<bool> Seen;

private:
    ScreenRegion Pending;
    ScenePens Pens;
};

// A session on a picture screen after its start-up: a replay of the options, or
// with no clock start a window's session alone, on a virtual clock all the same.
struct Shown {
    PictureScreen Screen;
    ReplaySession Session{Screen};

    explicit Shown(const GivenOptions& options) { Begin(options); }
    Shown()
    {
        GivenOptions options;
        options.ClockStart = ClockStart;
        Begin(options);
    }

    void Steps(std::int64_t count)
    {
        for (std::int64_t k = 0; k < count; ++k) {
            Session.Step(true);
        }
    }

private:
    void Begin(const GivenOptions& options)
    {
        Screen.Session = &Session;
        Session.SetOptions(options);
        if (!options.ClockStart) {
            Session.UseVirtualClock(ClockStart);
        }
        Session.StartUp();
    }
};

SettingValue Set(const char* name, std::int32_t value)
{
    return {SettingTable::Find(name), value};
}

RunConfig Runner(std::optional<std::int32_t> frameSize, std::vector<SettingValue> settings = {})
{
    RunConfig config;
    config.ClockStart = ClockStart;
    config.FrameSize = frameSize;
    config.Settings = std::move(settings);
    return config;
}

struct CountLog final : RunObserver {
    void OnSample(std::int64_t, std::int32_t pbowls, std::int32_t cbowls) override
    {
        Counts.emplace_back(pbowls, cbowls);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> Counts;
};

std::pair<std::int32_t, std::int32_t> Counts(const CBowlWorld& world)
{
    return {world.CountLivingPBowls(), world.CountLivingCBowls()};
}

// The pixels in which two pictures differ; the first's pixels outside the second
// count as different unless they are white.
int DifferentPixels(const RasterImage& shown, const RasterImage& runner)
{
    const SceneImage white(FRAME_LARGE);
    int different = 0;
    for (std::int32_t y = 0; y < shown.Height(); ++y) {
        for (std::int32_t x = 0; x < shown.Width(); ++x) {
            const bool inside = x < runner.Width() && y < runner.Height();
            const std::uint32_t expected = inside ? runner.Pixel(x, y) : white.Pixels().Pixel(x, y);
            different += shown.Pixel(x, y) != expected ? 1 : 0;
        }
    }
    return different;
}

// Whatever the commands, the session's world from its last seeding on is the
// runner's run of the options that name it: the same counts at every step, the
// same creatures and the same picture.
TEST(ReplaySession, AfterEveryCommandTheWorldGoesAsTheRunnersRun)
{
    const struct {
        const char* Name;
        std::function<void(ReplaySession&)> Act;
        RunConfig Expected;
    } cases[] = {
        {"start-up", [](ReplaySession&) {}, Runner(std::nullopt)},
        {"NEW BOWL",
         [](ReplaySession& s) {
             for (int k = 0; k < 70; ++k) {
                 s.Step(true);
             }
             s.NewBowl();
         },
         Runner(FRAME_MID)},
        {"arena size",
         [](ReplaySession& s) {
             for (int k = 0; k < 40; ++k) {
                 s.Step(true);
             }
             s.SetFrame(FRAME_LARGE);
         },
         Runner(FRAME_LARGE)},
        {"settings OK, defaults left out",
         [](ReplaySession& s) {
             for (int k = 0; k < 30; ++k) {
                 s.Step(true);
             }
             s.SetFrame(FRAME_SMALL);
             // In the dialog's units: the step interval in tens of milliseconds.
             SettingsForm form(s.World());
             form.SetText("pbowl-speed", "5");
             form.SetText("step-interval", "1");
             form.SetText("pbowl-limit", "35");
             ASSERT_FALSE(form.Check());
             s.ApplySettings(form.Values());
         },
         Runner(FRAME_SMALL, {Set("step-interval", 10), Set("pbowl-speed", 5)})},
        {"unseen steps, then NEW BOWL",
         [](ReplaySession& s) {
             for (int k = 0; k < 25; ++k) {
                 s.Step(true, false);
             }
             s.NewBowl();
         },
         Runner(FRAME_MID)},
    };
    constexpr std::int64_t Steps = 160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Shown shown;
        c.Act(shown.Session);
        std::vector<std::pair<std::int32_t, std::int32_t>> counts{Counts(shown.Session.World())};
        for (std::int64_t k = 0; k < Steps; ++k) {
            shown.Session.Step(true);
            counts.push_back(Counts(shown.Session.World()));
        }

        RunConfig expected = c.Expected;
        expected.Steps = Steps;
        PaintedRun runner(expected);
        CountLog log;
        const std::array<RunObserver*, 1> observers{&log};
        runner.RunAll(observers);
        EXPECT_EQ(counts, log.Counts);
        EXPECT_EQ(
            test::WorldDifference(shown.Session.World(), runner.World(), test::Compare::Living),
            "");
        EXPECT_EQ(DifferentPixels(shown.Screen.Image.Pixels(), runner.Picture()->Pixels()), 0);

        // The run the session names for a link or a command line is that run.
        const RunConfig named = shown.Session.Run();
        EXPECT_EQ(named.Steps, Steps);
        EXPECT_EQ(named.ClockStart, expected.ClockStart);
        EXPECT_EQ(named.FrameSize, expected.FrameSize);
        ASSERT_EQ(named.Settings.size(), expected.Settings.size());
        for (std::size_t i = 0; i < named.Settings.size(); ++i) {
            EXPECT_EQ(named.Settings[i].Setting, expected.Settings[i].Setting);
            EXPECT_EQ(named.Settings[i].Value, expected.Settings[i].Value);
        }
    }
}

// The start-up world is the window's own, seeded with the CBOWLs' record defaults,
// as the runner seeds with nothing changed; NEW BOWL seeds as a reset, with the
// CBOWL settings. A setting given makes even the start-up seed as a reset, as in
// the runner.
TEST(ReplaySession, TheStartUpWorldIsNotAReset)
{
    Shown shown;
    SimulationRun initial(Runner(std::nullopt));
    initial.Begin(nullptr);
    EXPECT_EQ(test::WorldDifference(shown.Session.World(), initial.World()), "");
    EXPECT_EQ(shown.Session.World().CBowls[0].ResetLife, 100);

    shown.Steps(5);
    shown.Session.NewBowl();
    SimulationRun reset(Runner(FRAME_MID));
    reset.Begin(nullptr);
    EXPECT_EQ(test::WorldDifference(shown.Session.World(), reset.World(), test::Compare::Living),
              "");
    EXPECT_NE(test::WorldDifference(reset.World(), initial.World()), "");

    GivenOptions given;
    given.ClockStart = ClockStart;
    given.Settings = {Set("cbowl-initial-life", 55)};
    const Shown set(given);
    SimulationRun runner(Runner(std::nullopt, given.Settings));
    runner.Begin(nullptr);
    EXPECT_EQ(test::WorldDifference(set.Session.World(), runner.World()), "");
    EXPECT_EQ(set.Session.World().CBowls[0].ResetLife, 55);

    // A later start-up, as for a new document, is the options' again.
    shown.Session.StartUp();
    EXPECT_EQ(test::WorldDifference(shown.Session.World(), initial.World(), test::Compare::Living),
              "");
    EXPECT_EQ(shown.Session.Run().FrameSize, std::nullopt);
}

std::int64_t TotalCBowlLife(const CBowlWorld& world)
{
    std::int64_t life = 0;
    world.CBowls.LivingSlots().ForEachAscending(CBowlWorld::CBOWL_SLOTS, [&](std::int32_t slot) {
        life += world.CBowls[static_cast<std::size_t>(slot)].Life;
    });
    return life;
}

// In a replay only the paint that follows a seeding or a step ages the CBOWLs, and
// it ages them though the screen paints nothing; outside a replay every paint ages.
TEST(ReplaySession, OnlyTheDuePaintAgesInAReplay)
{
    const auto extraPaints = [](Shown& shown) {
        shown.Screen.RequestWholeRepaint();
        shown.Screen.PaintLater();
        shown.Screen.RequestWholeRepaint();
        shown.Screen.PaintLater();
    };

    Shown replay;
    replay.Steps(3);
    const CBowlWorld before = replay.Session.World();
    extraPaints(replay);
    EXPECT_EQ(test::WorldDifference(replay.Session.World(), before), "");
    replay.Screen.Hidden = true;
    replay.Steps(12);
    RunConfig config = Runner(std::nullopt);
    config.Steps = 15;
    SimulationRun runner(config);
    runner.Run({});
    EXPECT_EQ(test::WorldDifference(replay.Session.World(), runner.World()), "");

    Shown window(GivenOptions{});
    window.Session.Step(true);
    const std::int64_t life = TotalCBowlLife(window.Session.World());
    const std::int64_t living = window.Session.World().CountLivingCBowls();
    ASSERT_GT(living, 0);
    extraPaints(window);
    EXPECT_EQ(TotalCBowlLife(window.Session.World()), life - 2 * living);

    // Outside a replay a step whose paint no one sees ages as the runner's step
    // does, though the screen paints nothing; one seen, and so left to the
    // screen, is not aged by a screen that paints nothing.
    const auto hiddenAlone = [] {
        auto alone = std::make_unique<Shown>(GivenOptions{});
        // The window's first paint, which the runner makes after its seeding.
        alone->Screen.PaintLater();
        alone->Screen.Hidden = true;
        for (int k = 0; k < 15; ++k) {
            alone->Session.Step(true, false);
        }
        return alone;
    };
    const auto unseen = hiddenAlone();
    EXPECT_EQ(test::WorldDifference(unseen->Session.World(), runner.World()), "");
    const auto seen = hiddenAlone();
    unseen->Session.Step(true, false);
    seen->Session.Step(true, true);
    ASSERT_GT(unseen->Session.World().CountLivingCBowls(), 0);
    EXPECT_EQ(TotalCBowlLife(seen->Session.World()) - TotalCBowlLife(unseen->Session.World()),
              unseen->Session.World().CountLivingCBowls());
}

// The stop-at step ends a run and is always looked at; stepping on past it goes on
// as before.
TEST(ReplaySession, StopAtIsTheLastStepAndIsSeen)
{
    GivenOptions given;
    given.ClockStart = ClockStart;
    given.StopAt = 4;
    Shown shown(given);
    shown.Screen.Seen.clear();
    std::vector<bool> stops;
    for (int k = 0; k < 5; ++k) {
        stops.push_back(shown.Session.Step(true, false));
    }
    EXPECT_EQ(stops, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(shown.Screen.Seen, (std::vector<bool>{false, false, false, true, false}));
    shown.Session.NewBowl();
    EXPECT_FALSE(shown.Session.StopReached());
    shown.Steps(4);
    EXPECT_TRUE(shown.Session.StopReached());

    // Steps as fast as they go stop there too, only the last of them seen.
    shown.Session.NewBowl();
    shown.Screen.Seen.clear();
    int followed = 0;
    EXPECT_EQ(shown.Session.RunSteps(3, [&] { ++followed; }), 3);
    EXPECT_EQ(shown.Session.RunSteps(10, [&] { ++followed; }), 1);
    EXPECT_TRUE(shown.Session.StopReached());
    EXPECT_EQ(followed, 4);
    EXPECT_EQ(shown.Screen.Seen, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(shown.Session.RunSteps(2), 2);
    EXPECT_EQ(shown.Session.StepsSinceSeed(), 6);
}

// The graph scale chosen lasts through NEW BOWL and a replay of the run; a
// start-up takes the scale given again.
TEST(ReplaySession, TheGraphScaleChosenLastsUntilTheNextStartUp)
{
    GivenOptions given;
    given.ClockStart = ClockStart;
    given.GraphScale = GRAPH_SCALE_100;
    Shown shown(given);
    EXPECT_EQ(shown.Session.World().GraphScale, GRAPH_SCALE_100);
    shown.Session.SetGraphScale(GRAPH_SCALE_600);
    shown.Session.NewBowl();
    EXPECT_EQ(shown.Session.World().GraphScale, GRAPH_SCALE_600);
    shown.Session.Restart();
    EXPECT_EQ(shown.Session.World().GraphScale, GRAPH_SCALE_600);
    EXPECT_EQ(shown.Session.GraphScale(), GRAPH_SCALE_600);
    shown.Session.StartUp();
    EXPECT_EQ(shown.Session.World().GraphScale, GRAPH_SCALE_100);
}

} // namespace
} // namespace pelloria
