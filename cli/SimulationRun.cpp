#include "SimulationRun.h"

#include "RunObserver.h"
#include "RunStart.h"

namespace pelloria {

namespace {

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
    Clock.Restart();
    RunStart::Seed(*WorldState, Settings.FrameSize, Settings.Settings);
    StepsDoneSoFar = 0;
    Paint(surface);
}

void SimulationRun::Advance(DrawingSurface* surface)
{
    ++StepsDoneSoFar;
    Clock.EnterStep(StepsDoneSoFar, WorldState->StepInterval);
    WorldState->Step(Sink);
    Paint(surface);
}

void SimulationRun::Paint(DrawingSurface* surface)
{
    PaintScene(*WorldState, surface != nullptr ? *surface : Unseen, Pens);
}

void SimulationRun::Run(std::span<RunObserver* const> observers, DrawingSurface* lastPaint,
                        const ProgressCallback& progress)
{
    const auto notify = [&](std::int64_t step) {
        if (observers.empty()) {
            return;
        }
        const std::int32_t pbowls = WorldState->CountLivingPBowls();
        const std::int32_t cbowls = WorldState->CountLivingCBowls();
        for (RunObserver* observer : observers) {
            observer->OnSample(step, pbowls, cbowls);
        }
    };
    const auto surfaceFor = [&](std::int64_t step) {
        return step == Settings.Steps ? lastPaint : nullptr;
    };

    Begin(surfaceFor(0));
    notify(0);
    while (StepsDoneSoFar < Settings.Steps) {
        Advance(surfaceFor(StepsDoneSoFar + 1));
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
