// SPDX-License-Identifier: MIT
#include "model/CBowlWorld.h"
#include "model/Clock.h"
#include "model/RepaintSink.h"

#include <benchmark/benchmark.h>

using namespace pelloria;

namespace {

constexpr std::int64_t ClockStart = 1700000035;

void AgeLikeAPaint(CBowlWorld& world)
{
    for (CCBowl& c : world.CBowls) {
        if (c.Alive) {
            c.EvaluateState();
        }
    }
}

// The default world after a few hundred steps, so the populations are typical.
void BM_StepDefaults(benchmark::State& state)
{
    ManualClock clock(ClockStart);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.Seed(SEED_INITIAL);
    NullRepaintSink sink;
    std::int64_t k = 0;
    auto advance = [&] {
        ++k;
        clock.Set(ClockStart + k * world.StepInterval / 1000);
        world.Step(sink);
        AgeLikeAPaint(world);
    };
    for (int i = 0; i < 300; ++i) {
        advance();
    }
    for (auto _ : state) {
        advance();
    }
    state.counters["pbowls"] = world.CountLivingPBowls();
    state.counters["cbowls"] = world.CountLivingCBowls();
}
BENCHMARK(BM_StepDefaults);

// Every PBOWL slot alive under a limit of 512 and every CBOWL slot alive and
// hunting: the worst case of the linear scans. The world is restored before
// each step so it stays saturated.
void BM_StepSaturated(benchmark::State& state)
{
    ManualClock clock(ClockStart);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.SetFrameSize(FRAME_LARGE);
    world.PBowlLimit = 512;
    world.Seed(SEED_RESET);
    for (std::int32_t i = 0; i < CBowlWorld::PBOWL_SLOTS; ++i) {
        CPBowl& p = world.PBowls[static_cast<std::size_t>(i)];
        p.Alive = true;
        p.SetPosition(20 + (i * 37) % 860, 140 + (i * 53) % 510);
        p.SetVelocity(i % 2 ? 4 : -4, i % 3 ? 4 : -4);
        p.BreedPeriod = 1000000;
        p.BreedCounter = 0;
    }
    for (std::int32_t j = 0; j < CBowlWorld::CBOWL_SLOTS; ++j) {
        CCBowl& c = world.CBowls[static_cast<std::size_t>(j)];
        c.Init();
        c.SetBreedLife(CCBowl::MAX_LIFE);
        c.SetPosition(20 + (j * 71) % 860, 140 + (j * 29) % 510);
        c.SetVelocity(j % 2 ? 8 : -8, j % 5 ? 8 : -8);
    }
    const CBowlWorld start = world;
    NullRepaintSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        world = start;
        state.ResumeTiming();
        world.Step(sink);
        benchmark::DoNotOptimize(world.StepCount);
    }
}
BENCHMARK(BM_StepSaturated);

} // namespace
