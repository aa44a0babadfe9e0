// SPDX-License-Identifier: MIT
#include "run/SimulationRun.h"

#include "display/PictureSize.h"
#include "options/StopCondition.h"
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
    // Whether the step just run ends the run before its last step; its observers
    // see its counts first.
    const auto stops = [&](std::int64_t step) {
        if (observers.empty() && !Setup.StopWhen) {
            return false;
        }
        const std::int32_t pbowls = WorldState->CountLivingPBowls();
        const std::int32_t cbowls = WorldState->CountLivingCBowls();
        for (RunObserver* observer : observers) {
            observer->OnSample(step, pbowls, cbowls);
        }
        return Setup.StopWhen && StopHolds(*Setup.StopWhen, pbowls, cbowls);
    };
    // Every paint is drawn on the screen, but only where it still shows after the
    // next step unless someone looks at it now. Returns whether it was looked at.
    const auto paint = [&](std::int64_t step) {
        const bool last = step == Setup.Steps;
        const bool frame = screen != nullptr && frames != nullptr && frames->WantsFrame(step, last);
        Paint(screen, last || frame);
        if (frame) {
            frames->OnPainted(step, *WorldState);
        }
        return last || frame;
    };

    Gathering = screen != nullptr;
    Seed();
    bool seen = paint(0);
    bool stopped = stops(0);
    while (!stopped && StepsDoneSoFar < Setup.Steps) {
        Step();
        seen = paint(StepsDoneSoFar);
        stopped = stops(StepsDoneSoFar);
        if (progress && StepsDoneSoFar % ProgressEvery == 0) {
            progress(StepsDoneSoFar);
        }
    }
    if (stopped && StepsDoneSoFar < Setup.Steps) {
        EndEarly(screen, frames, seen);
    }
    for (RunObserver* observer : observers) {
        observer->OnFinished();
    }
    if (progress) {
        progress(StepsDoneSoFar);
    }
}

void SimulationRun::EndEarly(ScreenSurface* screen, PaintObserver* frames, bool seen)
{
    if (screen == nullptr) {
        return;
    }
    // Whether the CBOWLs all die is known only once the paint has aged them, so the
    // last paint may have left out what every step repaints. It is drawn again as
    // that paint drew it, ageing no one: the picture a run of this many steps ends
    // with.
    if (!seen) {
        for (const Rect& r : WorldState->EveryStepRepaints()) {
            Picture.Invalidate(r);
        }
        Picture.PaintAsShown(*WorldState, *screen);
    }
    if (frames != nullptr && !seen && frames->WantsFrame(StepsDoneSoFar, true)) {
        frames->OnPainted(StepsDoneSoFar, *WorldState);
    }
}

} // namespace pelloria
