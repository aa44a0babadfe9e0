#include "SimulationRun.h"

#include "PaintObserver.h"
#include "RunObserver.h"

namespace pelloria {

namespace {

constexpr std::int64_t ProgressEvery = 4096;

} // namespace

SimulationRun::SimulationRun(const RunConfig& config)
    : Settings(config), VirtualClock(config.ClockStart),
      WorldState(std::make_unique<CBowlWorld>(VirtualClock))
{
}

std::int64_t SimulationRun::ClockReadingForStep(std::int64_t step) const
{
    return Settings.ClockStart + step * WorldState->StepInterval / 1000;
}

void SimulationRun::Begin(DrawingSurface* surface)
{
    CBowlWorld& world = *WorldState;
    world.InitDefaults();
    if (Settings.ChangesWorld()) {
        for (const SettingValue& set : Settings.Settings) {
            world.*(set.Setting->Field) = set.Value;
        }
        if (Settings.FrameSize) {
            world.SetFrameSize(*Settings.FrameSize);
        }
    }
    VirtualClock.Set(Settings.ClockStart);
    world.Seed(Settings.ChangesWorld() ? SEED_RESET : SEED_INITIAL);
    StepsDoneSoFar = 0;
    Paint(surface);
}

void SimulationRun::Advance(DrawingSurface* surface)
{
    ++StepsDoneSoFar;
    VirtualClock.Set(ClockReadingForStep(StepsDoneSoFar));
    WorldState->Step(Sink);
    Paint(surface);
}

void SimulationRun::Paint(DrawingSurface* surface)
{
    PaintScene(*WorldState, surface != nullptr ? *surface : Unseen, Pens);
}

void SimulationRun::Run(std::span<RunObserver* const> observers, DrawingSurface* lastPaint,
                        const ProgressCallback& progress, PaintObserver* painter)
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
        if (painter != nullptr) {
            return painter->SurfaceFor(step, step == Settings.Steps);
        }
        return step == Settings.Steps ? lastPaint : nullptr;
    };
    const auto painted = [&](DrawingSurface* surface) {
        if (painter != nullptr && surface != nullptr) {
            painter->OnPainted(StepsDoneSoFar, *WorldState);
        }
    };

    DrawingSurface* surface = surfaceFor(0);
    Begin(surface);
    painted(surface);
    notify(0);
    while (StepsDoneSoFar < Settings.Steps) {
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
