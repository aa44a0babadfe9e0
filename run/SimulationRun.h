// SPDX-License-Identifier: MIT
#pragma once

#include "display/ShownPicture.h"
#include "model/CBowlWorld.h"
#include "model/RepaintSink.h"
#include "model/VirtualClock.h"
#include "run/RunConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace pelloria {

class PaintObserver;
class RunObserver;
class ScreenSurface;

// One run as the window performs it after START, on a virtual clock of its own:
// the seeding reads the clock start T, and everything inside step k reads
// T + floor(k * StepInterval / 1000). One paint follows the seeding and each step,
// so the CBOWLs age exactly as on screen.
class SimulationRun {
public:
    explicit SimulationRun(const RunConfig& config);
    // The world keeps a reference to the clock inside this object.
    SimulationRun(const SimulationRun&) = delete;
    SimulationRun& operator=(const SimulationRun&) = delete;

    // Called every few thousand steps with the steps done so far.
    using ProgressCallback = std::function<void(std::int64_t)>;

    // The whole run: its steps, or up to the first step at which its stop condition
    // holds. With a `screen`, it holds the window's picture of the run as it stands
    // after the last step; `frames` chooses further steps whose picture is looked
    // at, and sees each one after its paint, the last step's among them.
    void Run(std::span<RunObserver* const> observers, ScreenSurface* screen = nullptr,
             const ProgressCallback& progress = {}, PaintObserver* frames = nullptr);

    // The same in single moves, for callers that watch the world in between; each
    // paint is looked at unless `seen` is false, which leaves the screen right only
    // once a later step is painted seen. A null screen stands for a paint that no
    // one sees.
    void Begin(ScreenSurface* screen);
    void Advance(ScreenSurface* screen, bool seen = true);
    // The window's graph-scale command: the scale strip is painted again at once,
    // ageing no one, and the rest of the graph takes the scale at its next paint.
    // Every seeding that follows keeps the scale; the course of the run does not
    // depend on it.
    void SetGraphScale(std::int32_t scale, ScreenSurface* screen);

    std::int64_t StepsDone() const { return StepsDoneSoFar; }
    std::int64_t ClockReadingForStep(std::int64_t step) const;
    const CBowlWorld& World() const { return *WorldState; }
    const RunConfig& Config() const { return Setup; }

private:
    void Seed();
    void Step();
    void Paint(ScreenSurface* screen, bool seen);
    // The picture and the last frame of a run that stopped before its last step,
    // whose last paint was `seen` or not.
    void EndEarly(ScreenSurface* screen, PaintObserver* frames, bool seen);

    RunConfig Setup;
    std::optional<std::int32_t> GraphScale;
    VirtualClock Clock;
    std::unique_ptr<CBowlWorld> WorldState;
    ShownPicture Picture;
    // Without a screen no one needs the repaint requests, and gathering them costs
    // more than a step's other bookkeeping.
    bool Gathering = false;
    NullRepaintSink Discarded;
    std::int64_t StepsDoneSoFar = 0;
};

} // namespace pelloria
