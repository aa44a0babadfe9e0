#pragma once

#include "CBowlWorld.h"
#include "DrawingSurface.h"
#include "NullSurface.h"
#include "RepaintSink.h"
#include "RunConfig.h"
#include "ScenePainter.h"
#include "VirtualClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace pelloria {

class PaintObserver;
class RunObserver;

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

    // The whole run. Every paint is one that no one sees, except the one after the
    // last step, which the painter draws onto `lastPaint` when given. A `painter`
    // chooses the surface of every paint instead, and `lastPaint` is then unused.
    void Run(std::span<RunObserver* const> observers, DrawingSurface* lastPaint = nullptr,
             const ProgressCallback& progress = {}, PaintObserver* painter = nullptr);

    // The same in single moves, for callers that watch the world in between. A
    // null surface stands for a paint that no one sees.
    void Begin(DrawingSurface* surface);
    void Advance(DrawingSurface* surface);

    std::int64_t StepsDone() const { return StepsDoneSoFar; }
    std::int64_t ClockReadingForStep(std::int64_t step) const;
    const CBowlWorld& World() const { return *WorldState; }
    const RunConfig& Config() const { return Settings; }

private:
    void Paint(DrawingSurface* surface);

    RunConfig Settings;
    VirtualClock Clock;
    std::unique_ptr<CBowlWorld> WorldState;
    NullRepaintSink Sink;
    ScenePens Pens;
    NullSurface Unseen;
    std::int64_t StepsDoneSoFar = 0;
};

} // namespace pelloria
