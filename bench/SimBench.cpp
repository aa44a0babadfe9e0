// SPDX-License-Identifier: MIT
#include "design/SweepPlan.h"
#include "display/NullSurface.h"
#include "display/ScenePainter.h"
#include "model/SettingTable.h"
#include "run/Cycles.h"
#include "run/RunStatistics.h"
#include "run/SimulationRun.h"
#include "sweep/SweepRunner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <utility>
#include <vector>

using namespace pelloria;

namespace {

constexpr std::int64_t ClockStart = 1700000035;

// The headless runner's whole run at the defaults, as `pelloria-sim --steps 600000
// --clock-start 1700000035` performs it: 600,000 steps, each with its paint. The
// PBOWLs live to the end of this run. CPU time is the figure to read.
void BM_Run600kDefaults(benchmark::State& state)
{
    const bool withCounts = state.range(0) != 0;
    std::int32_t pbowls = 0;
    std::int32_t cbowls = 0;
    for (auto _ : state) {
        SimulationRun run(RunConfig{600000, ClockStart, std::nullopt, {}});
        RunStatistics statistics;
        const std::array<RunObserver*, 1> observers{&statistics};
        run.Run(withCounts ? std::span<RunObserver* const>(observers)
                           : std::span<RunObserver* const>());
        pbowls = run.World().CountLivingPBowls();
        cbowls = run.World().CountLivingCBowls();
    }
    state.counters["pbowls_end"] = pbowls;
    state.counters["cbowls_end"] = cbowls;
    state.counters["per_step"] = benchmark::Counter(
        600000.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Run600kDefaults)
    ->ArgName("counts")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What the cycle metrics cost a run in which both kinds live all 600,000 steps, as
// `pelloria-sim --sweep pbowl-limit=48 --set cbowl-speed=1 --set cbowl-gain=29 --set
// cbowl-breed-life=435 --set pbowl-breed-speed=63 --steps 600000 --clock-start
// 1700000001 --metrics all` runs it: the whole window's counts are kept, and measured
// at the end. metrics:0 gathers the summary's default statistics, metrics:1 every
// metric. CPU time is the figure to read: their difference is the cycles' cost.
void BM_Run600kCycling(benchmark::State& state)
{
    RunConfig config;
    config.Steps = 600000;
    config.ClockStart = ClockStart - 34;
    for (const auto& [name, value] :
         {std::pair{"pbowl-limit", 48}, std::pair{"cbowl-speed", 1}, std::pair{"cbowl-gain", 29},
          std::pair{"cbowl-breed-life", 435}, std::pair{"pbowl-breed-speed", 63}}) {
        config.Settings.push_back({SettingTable::Find(name), value});
    }
    if (state.range(0) != 0) {
        config.Metrics = {{MetricKind::PBowls, MetricQuantity::Period},
                          {MetricKind::PBowls, MetricQuantity::Amplitude},
                          {MetricKind::CBowls, MetricQuantity::Period},
                          {MetricKind::CBowls, MetricQuantity::Amplitude}};
    }
    RunStatistics statistics;
    for (auto _ : state) {
        SimulationRun run(config);
        statistics = RunStatistics(config);
        const std::array<RunObserver*, 1> observers{&statistics};
        run.Run(observers);
    }
    state.counters["coexist_steps"] = static_cast<double>(statistics.CoexistSteps);
    state.counters["pbowls_period"] = statistics.PBowls.Period.value_or(0);
    state.counters["cbowls_period"] = statistics.CBowls.Period.value_or(0);
}
BENCHMARK(BM_Run600kCycling)
    ->ArgName("metrics")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The cycles' own work at the end of that window: 600,001 counts of a kind, read
// twice (their sums, then the crossings), as Cycles::Of reads them.
void BM_CyclesOf600kCounts(benchmark::State& state)
{
    std::vector<std::uint16_t> counts;
    std::uint32_t noise = 12345;
    for (std::int64_t t = 0; t <= 600000; ++t) {
        noise = noise * 1664525u + 1013904223u;
        counts.push_back(static_cast<std::uint16_t>(40 + (t / 40) % 2 * 20 + (noise >> 29)));
    }
    for (auto _ : state) {
        const Cycles cycles = Cycles::Of(counts);
        benchmark::DoNotOptimize(cycles.Period);
    }
}
BENCHMARK(BM_CyclesOf600kCounts)->Unit(benchmark::kMillisecond);

// A LARGE arena under a limit of 512 with 500 PBOWLs alive and 250 CBOWLs that all
// hunt (LIFE below their breeding LIFE): the load where the search for prey
// dominates. The world is restored before every step so it stays saturated; only
// the step and its paint, the scene painter onto a null surface, are timed.
void BM_SaturatedLargeStepAndPaint(benchmark::State& state)
{
    ManualClock clock(ClockStart);
    CBowlWorld world(clock);
    world.InitDefaults();
    world.SetFrameSize(FRAME_LARGE);
    world.PBowlLimit = 512;
    world.Seed(SEED_RESET);
    // A fixed scatter over the arena from the world's own generator.
    RandomSource scatter(clock);
    scatter.Reseed();
    const auto coordinate = [&](std::int32_t from, std::int32_t span) {
        return from + scatter.Next() % span;
    };
    for (std::int32_t i = 0; i < 500; ++i) {
        CPBowl& p = world.PBowls[static_cast<std::size_t>(i)];
        p.Alive = true;
        p.SetPosition(coordinate(20, 866), coordinate(140, 516));
        p.SetVelocity(i % 2 ? 4 : -4, i % 3 ? 4 : -4);
        p.BreedPeriod = 23 + i % 5;
        p.BreedCounter = i % 27;
    }
    for (std::int32_t j = 0; j < 250; ++j) {
        CCBowl& c = world.CBowls[static_cast<std::size_t>(j)];
        c.Init();
        c.Life = 300;
        c.SetPosition(coordinate(20, 866), coordinate(140, 516));
        c.SetVelocity(j % 2 ? 8 : -8, j % 5 ? 8 : -8);
    }
    const CBowlWorld start = world;
    NullRepaintSink sink;
    NullSurface surface;
    const ScenePens pens;
    std::int64_t eaten = 0;
    for (auto _ : state) {
        world = start;
        const auto begin = std::chrono::steady_clock::now();
        world.Step(sink);
        PaintScene(world, surface, pens);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        eaten += 500 - world.CountLivingPBowls();
    }
    state.counters["pbowls_alive"] = 500;
    state.counters["cbowls_hunting"] = 250;
    state.counters["eaten_per_step"] =
        static_cast<double>(eaten) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaturatedLargeStepAndPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 16 runs of 60,000 steps (four PBOWL limits, four replicates each), as
// `pelloria-sim --sweep pbowl-limit=30,35,40,45 --runs 4 --steps 60000 --jobs J`.
// Wall time is the figure: the speed-up is jobs:1 over jobs:2.
void BM_Sweep16Runs(benchmark::State& state)
{
    RunConfig base;
    base.Steps = 60000;
    base.ClockStart = ClockStart;
    const SweepPlan plan({{SettingTable::Find("pbowl-limit"), {30, 35, 40, 45}}}, 4, base);
    for (auto _ : state) {
        const std::vector<RunStatistics> results = SweepRunner(plan, state.range(0)).Run({});
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_Sweep16Runs)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
