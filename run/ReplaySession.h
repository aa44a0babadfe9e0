// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"
#include "options/GivenOptions.h"
#include "options/SettingValue.h"
#include "run/RunConfig.h"
#include "run/SessionClock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace pelloria {

class DrawingSurface;
class ReplayScreen;
struct ScenePens;

// The window's commands on its world, without its widgets, as the window and the
// page both perform them: the seedings (the start-up world, NEW BOWL, a new arena
// size, OK in the settings), the steps with stop-at, and which paints age the
// CBOWLs.
//
// In a replay (a clock start given) the world reads the runner's virtual clock,
// every seeding reads the clock start again, and every seeding and every step is
// followed at once by exactly one paint that ages the CBOWLs, so the world goes as
// the runner's run of Run() goes. Every other paint shows the same picture again
// without ageing. Outside a replay every paint ages, as in the window alone, and a
// step whose paint no one sees ages them all the same.
class ReplaySession {
public:
    explicit ReplaySession(ReplayScreen& screen);
    // The world keeps a reference to the clock inside this object.
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // The replay and run options given; before the first start-up. A clock start
    // makes the session a replay.
    void SetOptions(const GivenOptions& options);
    const GivenOptions& Options() const { return Given; }
    bool IsReplay() const { return Given.ClockStart.has_value(); }
    // The world reads a virtual clock from `start`, as in a replay, but the paints
    // age as outside one. Before the first start-up.
    void UseVirtualClock(std::int64_t start) { Clock.StartVirtual(start); }

    // The start-up world of the options given: the defaults seeded as the window
    // alone seeds its first world, or, with settings or an arena size given, as
    // the runner seeds. The whole view is repainted.
    void StartUp();
    // NEW BOWL: the world seeded again as a reset, with the settings and arena
    // size it has now.
    void NewBowl();
    // A new arena size, then NEW BOWL.
    void SetFrame(std::int32_t frameSize);
    // OK in the settings with values that passed its check: the values set, then
    // NEW BOWL.
    void ApplySettings(std::span<const SettingValue> values);
    // The run as Run() names it played again from its clock start.
    void Restart();
    // The graph's scale; the scale strip is repainted at the screen's next paint,
    // which in a replay ages no one. Later start-ups take the scale given again.
    void SetGraphScale(std::int32_t scale);

    // One step. With `paintNow`, as always in a replay, its paint follows at once;
    // `seen` as for ReplayScreen::PaintNow, except that the stop-at step's paint
    // is always seen. Returns whether this was the stop-at step.
    bool Step(bool paintNow, bool seen = true);
    bool StopReached() const { return Given.StopAt && StepsDone == *Given.StopAt; }
    // Up to `count` steps as fast as they go, each followed at once by its paint,
    // which only for the last of them (and the stop-at step) is seen; stops after
    // the stop-at step. `afterEach` follows each step's paint. Returns the steps run.
    std::int64_t RunSteps(std::int64_t count, const std::function<void()>& afterEach = {});

    // Whether the repaint requests being made now are for a paint that follows at
    // once rather than for the screen's next paint.
    bool PaintFollows() const { return PaintFollowing; }
    // Whether a paint now ages the CBOWLs; once it is taken, the next one in a
    // replay does not until the next seeding or step.
    bool TakeAgeingPaint();
    // A paint of the whole scene onto `surface`, ageing as TakeAgeingPaint says.
    void Paint(DrawingSurface& surface, const ScenePens& pens);

    CBowlWorld& World() { return BowlWorld; }
    const CBowlWorld& World() const { return BowlWorld; }
    // Steps since the last seeding.
    std::int64_t StepsSinceSeed() const { return StepsDone; }
    // The runner's run that gives this replay's world at the step it stands at:
    // the clock start, the settings given or applied since (those that differ
    // from their defaults), and the arena size, given or, after a reset, the
    // world's, which makes the runner seed as a reset does.
    RunConfig Run() const;
    // The graph scale given, or chosen since.
    std::optional<std::int32_t> GraphScale() const { return ChosenScale; }

private:
    // Seeds as the runner seeds with `frameSize` and `settings`, at the clock start.
    void SeedAsRunner(std::optional<std::int32_t> frameSize,
                      std::span<const SettingValue> settings);
    void Reset();
    void AfterSeeding();
    void PaintNow(bool seen);

    ReplayScreen& Screen;
    GivenOptions Given;
    SessionClock Clock;
    CBowlWorld BowlWorld{Clock};
    RunConfig Current;
    std::optional<std::int32_t> ChosenScale;
    std::int64_t StepsDone = 0;
    bool PaintFollowing = false;
    // The next paint is the one that ages the CBOWLs in a replay.
    bool AgeingDue = false;
};

} // namespace pelloria
