// SPDX-License-Identifier: MIT
#include "run/SimulationRun.h"

#include "display/PictureSize.h"
#include "run/PaintObserver.h"
#include "run/RunObserver.h"
#include "run/RunStart.h"

namespace pelloria {

namespace {

constexpr std::int64_t ProgressEvery = 4096;

} // namespace

SimulationRun::SimulationRun(const RunConfig& config)
    : Setup(config), Clock(config.ClockStart), WorldState(std::make_unique<CBowlWorld>(Clock))
{
}

std::int64_t SimulationRun::ClockReadingForStep(std::int64_t step) const
{
    return VirtualClock::ReadingForStep(Setup.ClockStart, step, WorldState->StepInterval);
}

void SimulationRun::Seed()
{
    Clock.Restart();
    RunStart::Seed(*WorldState, Setup.FrameSize, Setup.Settings, Setup.Seeding);
    if (GraphScale) {
        WorldState->GraphScale = *GraphScale;
    }
    StepsDoneSoFar = 0;
    // The window shows its whole view after the seeding.
    const PictureSize size = PictureSizeFor(WorldState->FrameSize);
    Picture.Invalidate({0, 0, size.Width, size.Height});
}

void SimulationRun::Step()
{
    ++StepsDoneSoFar;
    Clock.EnterStep(StepsDoneSoFar, WorldState->StepInterval);
    WorldState->Step(Gathering ? static_cast<RepaintSink&>(Picture) : Discarded);
}

void SimulationRun::Begin(ScreenSurface* screen)
{
    Gathering = screen != nullptr;
    Seed();
    Paint(screen, true);
}

void SimulationRun::Advance(ScreenSurface* screen, bool seen)
{
    Gathering = screen != nullptr;
    Step();
    Paint(screen, seen);
}

void SimulationRun::SetGraphScale(std::int32_t scale, ScreenSurface* screen)
{
    GraphScale = scale;
    WorldState->GraphScale = scale;
    Picture.Invalidate(SCALE_STRIP);
    if (screen != nullptr) {
        Picture.PaintAsShown(*WorldState, *screen);
    }
}

void SimulationRun::Paint(ScreenSurface* screen, bool seen)
{
    if (screen == nullptr) {
        Picture.PaintUnseen(*WorldState);
    } else if (seen) {
        Picture.Paint(*WorldState, *screen);
    } else {
        Picture.PaintBeforeAStep(*WorldState, *screen);
    }
}

void SimulationRun::Run(std::span<RunObserver* const> observers, ScreenSurface* screen,
                        const ProgressCallback& progress, PaintObserver* frames)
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
    // Every paint is drawn on the screen, but only where it still shows after the
    // next step unless someone looks at it now.
    const auto paint = [&](std::int64_t step) {
        const bool last = step == Setup.Steps;
        const bool frame = screen != nullptr && frames != nullptr && frames->WantsFrame(step, last);
        Paint(screen, last || frame);
        if (frame) {
            frames->OnPainted(step, *WorldState);
        }
    };

    Gathering = screen != nullptr;
    Seed();
    paint(0);
    notify(0);
    while (StepsDoneSoFar < Setup.Steps) {
        Step();
        paint(StepsDoneSoFar);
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
