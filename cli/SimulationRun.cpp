/*
 * Drives one world through a whole run on a virtual clock. Begin seeds the world and paints it
 * once; each Advance moves the clock, steps the world and paints again. Run is built from these
 * two and adds the choice of surface, the observers and the progress calls. The step counter ties
 * them together: the clock reading, the surface and the sample of a step all follow from it.
 */
#include "SimulationRun.h"

#include "PaintObserver.h"
#include "RunObserver.h"
#include "RunStart.h"

namespace pelloria {

namespace {

// A run of 10000 steps reports progress at 4096 and 8192, and then once more at 10000 when the
// loop has ended.
constexpr std::int64_t ProgressEvery = 4096;

} // namespace

SimulationRun::SimulationRun(const RunConfig& config)
    : Settings(config), Clock(config.ClockStart), WorldState(std::make_unique<CBowlWorld>(Clock))
{
}

std::int64_t SimulationRun::ClockReadingForStep(std::int64_t step) const
{
    return VirtualClock::ReadingForStep(Settings.ClockStart, step, WorldState->StepInterval);
}

void SimulationRun::Begin(DrawingSurface* surface)
{
    // The clock goes back to its start before the seeding, which reads it. This also lets Begin be
    // called again for a fresh run.
    Clock.Restart();
    RunStart::Seed(*WorldState, Settings.FrameSize, Settings.Settings);
    StepsDoneSoFar = 0;
    Paint(surface);
}

void SimulationRun::Advance(DrawingSurface* surface)
{
    // Counted before the clock moves, so the first Advance enters step 1; step 0 is the seeding.
    ++StepsDoneSoFar;
    Clock.EnterStep(StepsDoneSoFar, WorldState->StepInterval);
    WorldState->Step(Sink);
    Paint(surface);
}

void SimulationRun::Paint(DrawingSurface* surface)
{
    // A null surface still leads to a full paint, onto Unseen. Skipping it would change the run,
    // because the CBOWLs age by being painted.
    PaintScene(*WorldState, surface != nullptr ? *surface : Unseen, Pens);
}

void SimulationRun::Run(std::span<RunObserver* const> observers, DrawingSurface* lastPaint,
                        const ProgressCallback& progress, PaintObserver* painter)
{
    const auto notify = [&](std::int64_t step) {
        if (observers.empty()) {
            return;
        }
        // The living are counted once per step and shared by the observers; without observers the
        // counting is skipped.
        const std::int32_t pbowls = WorldState->CountLivingPBowls();
        const std::int32_t cbowls = WorldState->CountLivingCBowls();
        for (RunObserver* observer : observers) {
            observer->OnSample(step, pbowls, cbowls);
        }
    };
    const auto surfaceFor = [&](std::int64_t step) {
        if (painter != nullptr) {
            return painter->SurfaceFor(step, step == Settings.Steps);
        }
        // With Steps at 0 the seeding's paint is already the last one, so it goes to lastPaint.
        return step == Settings.Steps ? lastPaint : nullptr;
    };
    const auto painted = [&](DrawingSurface* surface) {
        // The painter hears only of paints it supplied a surface for.
        if (painter != nullptr && surface != nullptr) {
            painter->OnPainted(StepsDoneSoFar, *WorldState);
        }
    };

    DrawingSurface* surface = surfaceFor(0);
    Begin(surface);
    painted(surface);
    notify(0);
    while (StepsDoneSoFar < Settings.Steps) {
        // The surface is chosen before the step is taken, since Advance paints as its last act;
        // hence the number of the coming step.
        surface = surfaceFor(StepsDoneSoFar + 1);
        Advance(surface);
        painted(surface);
        notify(StepsDoneSoFar);
        if (progress && StepsDoneSoFar % ProgressEvery == 0) {
            progress(StepsDoneSoFar);
        }
    }
    if (progress) {
        progress(StepsDoneSoFar);
    }
}

} // namespace pelloria
