// SPDX-License-Identifier: MIT
#include "run/ReplaySession.h"

#include "display/NullSurface.h"
#include "display/ScenePainter.h"
#include "model/ArenaBounds.h"
#include "run/ReplayScreen.h"
#include "run/RunStart.h"

namespace pelloria {

ReplaySession::ReplaySession(ReplayScreen& screen) : Screen(screen) {}

void ReplaySession::SetOptions(const GivenOptions& options)
{
    Given = options;
    if (Given.ClockStart) {
        Clock.StartVirtual(*Given.ClockStart);
    }
}

void ReplaySession::StartUp()
{
    Current = RunConfig{};
    Current.ClockStart = Given.ClockStart.value_or(0);
    Current.FrameSize = Given.FrameSize;
    Current.Settings = Given.Settings;
    ChosenScale = Given.GraphScale;
    // With no setting and no arena size given this is the window's own first
    // world, seeded with the CBOWLs' record defaults; a reset never seeds so.
    SeedAsRunner(Current.FrameSize, Current.Settings);
    Screen.RequestWholeRepaint();
    AfterSeeding();
}

void ReplaySession::Restart()
{
    SeedAsRunner(Current.FrameSize, Current.Settings);
    Screen.RequestWholeRepaint();
    AfterSeeding();
}

void ReplaySession::SeedAsRunner(std::optional<std::int32_t> frameSize,
                                 std::span<const SettingValue> settings)
{
    Clock.Restart();
    PaintFollowing = IsReplay();
    RunStart::Seed(BowlWorld, frameSize, settings);
    if (ChosenScale) {
        BowlWorld.GraphScale = *ChosenScale;
    }
}

void ReplaySession::NewBowl()
{
    // The runner seeds as a reset once it is given an arena size.
    Current.FrameSize = BowlWorld.FrameSize;
    Reset();
}

void ReplaySession::SetFrame(std::int32_t frameSize)
{
    BowlWorld.SetFrameSize(frameSize);
    Current.FrameSize = frameSize;
    Reset();
    // The frame and creatures of the former size must vanish too.
    Screen.RequestWholeRepaint();
}

void ReplaySession::ApplySettings(std::span<const SettingValue> values)
{
    // Only what differs from the defaults names the run, as the runner's options
    // would give it.
    Current.Settings.clear();
    for (const SettingValue& set : values) {
        BowlWorld.*(set.Setting->Field) = set.Value;
        if (set.Value != set.Setting->Default) {
            Current.Settings.push_back(set);
        }
    }
    NewBowl();
}

// Reseeds the world as it stands: its settings, arena size and graph scale stay.
void ReplaySession::Reset()
{
    Clock.Restart();
    PaintFollowing = IsReplay();
    BowlWorld.Seed(SEED_RESET);
    for (const Rect& r : {BowlWorld.ArenaRect, LEGEND_STRIP, RESET_GRAPH_STRIP}) {
        Screen.RequestRepaint(r.Left, r.Top, r.Right, r.Bottom);
    }
    AfterSeeding();
}

void ReplaySession::AfterSeeding()
{
    StepsDone = 0;
    Screen.Seeded();
    if (IsReplay()) {
        // The runner paints once after seeding too.
        PaintNow(true);
    }
}

void ReplaySession::SetGraphScale(std::int32_t scale)
{
    BowlWorld.GraphScale = scale;
    ChosenScale = scale;
    Screen.RequestRepaint(SCALE_STRIP.Left, SCALE_STRIP.Top, SCALE_STRIP.Right, SCALE_STRIP.Bottom);
}

bool ReplaySession::Step(bool paintNow, bool seen)
{
    ++StepsDone;
    if (Clock.Virtualised()) {
        Clock.EnterStep(StepsDone, BowlWorld.StepInterval);
    }
    PaintFollowing = paintNow;
    BowlWorld.Step(Screen);
    const bool stop = StopReached();
    if (paintNow) {
        PaintNow(seen || stop);
    }
    return stop;
}

std::int64_t ReplaySession::RunSteps(std::int64_t count, const std::function<void()>& afterEach)
{
    std::int64_t done = 0;
    while (done < count) {
        const bool stop = Step(true, done + 1 == count);
        ++done;
        if (afterEach) {
            afterEach();
        }
        if (stop) {
            break;
        }
    }
    return done;
}

void ReplaySession::PaintNow(bool seen)
{
    PaintFollowing = false;
    AgeingDue = true;
    Screen.PaintNow(seen);
    if (AgeingDue && (IsReplay() || !seen)) {
        // Nothing was painted (the window is hidden or minimised, or no one looks
        // at this paint), but the CBOWLs age all the same, as in the runner.
        NullSurface unseen;
        PaintScene(BowlWorld, unseen, ScenePens{});
    }
    AgeingDue = false;
}

bool ReplaySession::TakeAgeingPaint()
{
    if (IsReplay() && !AgeingDue) {
        return false;
    }
    AgeingDue = false;
    return true;
}

void ReplaySession::Paint(DrawingSurface& surface, const ScenePens& pens)
{
    if (TakeAgeingPaint()) {
        PaintScene(BowlWorld, surface, pens);
    } else {
        PaintSceneAsShown(BowlWorld, surface, pens);
    }
}

RunConfig ReplaySession::Run() const
{
    RunConfig run = Current;
    run.Steps = StepsDone;
    return run;
}

} // namespace pelloria
