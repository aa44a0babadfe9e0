// SPDX-License-Identifier: MIT
#include "model/SettingTable.h"
#include "shell/CQUVAView.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <utility>

using namespace pelloria;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++Count;
        }
        return false;
    }
};

// LARGE arena, both pools full and spread over it, CBOWLs strong enough to live
// through the run, and a full graph that is due to be repainted at the next step.
void Saturate(CBowlWorld& world)
{
    world.InitDefaults();
    world.SetFrameSize(FRAME_LARGE);
    world.PBowlLimit = CBowlWorld::PBOWL_SLOTS;
    world.Seed(SEED_RESET);
    for (std::int32_t i = 0; i < CBowlWorld::PBOWL_SLOTS; ++i) {
        CPBowl& p = world.PBowls[static_cast<std::size_t>(i)];
        p.Alive = true;
        p.SetPosition(24 + (i * 37) % 860, 144 + (i * 53) % 500);
        p.SetVelocity(i % 2 == 0 ? 4 : -4, i % 3 == 0 ? 4 : -4);
        p.BreedPeriod = 25;
        p.BreedCounter = i % 25;
    }
    for (std::int32_t j = 0; j < CBowlWorld::CBOWL_SLOTS; ++j) {
        CCBowl& c = world.CBowls[static_cast<std::size_t>(j)];
        c.Init();
        c.SetPosition(24 + (j * 71) % 860, 144 + (j * 29) % 500);
        c.SetVelocity(j % 2 == 0 ? 8 : -8, j % 5 == 0 ? 8 : -8);
        c.Life = j % 2 == 0 ? 3000 : 60;
        c.SetBreedLife(5000);
    }
    for (std::int32_t b = 0; b < CBowlWorld::HISTORY_ENTRIES; ++b) {
        world.History[static_cast<std::size_t>(b)] = {150 + b % 150, 30 + b % 70};
    }
    // The next step is 2000: 599 graph points and the graph strip due.
    world.StepCount = 1999;
    world.HistoryStage = 2000;
}

struct ShownView {
    ShownView()
    {
        View.resize(920, 700);
        View.OnInitialUpdate();
        Saturate(View.World());
        View.installEventFilter(&Paints);
        View.show();
        while (Paints.Count == 0) {
            QCoreApplication::processEvents();
        }
        Snapshot = View.World();
    }

    // Delivers the paint that the last repaint requests asked for.
    void WaitForPaint(int before)
    {
        while (Paints.Count == before) {
            QCoreApplication::processEvents();
        }
    }

    CQUVAView View;
    PaintCounter Paints;
    CBowlWorld Snapshot{View.World()};
};

// One tick as the step timer runs it: the step with its repaint requests, then the
// paint that follows, clipped to the requested strips.
void BM_ViewTick(benchmark::State& state)
{
    ShownView shown;
    for (auto _ : state) {
        state.PauseTiming();
        shown.View.World() = shown.Snapshot;
        const int before = shown.Paints.Count;
        state.ResumeTiming();
        shown.View.OnTimer();
        shown.WaitForPaint(before);
    }
    state.counters["pbowls"] = shown.View.World().CountLivingPBowls();
    state.counters["cbowls"] = shown.View.World().CountLivingCBowls();
}
BENCHMARK(BM_ViewTick)->Unit(benchmark::kMicrosecond);

// The paint alone, of the whole view.
void BM_ViewPaintWhole(benchmark::State& state)
{
    ShownView shown;
    for (auto _ : state) {
        state.PauseTiming();
        shown.View.World() = shown.Snapshot;
        state.ResumeTiming();
        shown.View.repaint();
    }
}
BENCHMARK(BM_ViewPaintWhole)->Unit(benchmark::kMicrosecond);

// A replay as the report's line gives it, from the window's start-up to step 60,000
// as fast as possible and the runner's picture of it shown: the slow CBOWLs die
// out early and 512 PBOWLs fill the LARGE arena, the most a step paints.
void BM_ViewFastReplay60k(benchmark::State& state)
{
    WindowRunOptions replay;
    replay.ClockStart = 1700000035;
    replay.FrameSize = FRAME_LARGE;
    for (const auto& [name, value] :
         {std::pair{"step-interval", 10}, std::pair{"pbowl-limit", 512},
          std::pair{"cbowl-speed", 1}, std::pair{"pbowl-breed-speed", 35}}) {
        replay.Settings.push_back({SettingTable::Find(name), value});
    }
    replay.StopAt = 60000;
    for (auto _ : state) {
        CQUVAView view;
        view.resize(920, 700);
        view.SetReplay(replay);
        view.OnInitialUpdate();
        view.show();
        view.OnMoveFast();
        while (view.IsRunning()) {
            QCoreApplication::processEvents();
        }
        state.counters["pbowls"] = view.World().CountLivingPBowls();
    }
}
BENCHMARK(BM_ViewFastReplay60k)->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char** argv)
{
    return pelloria::RunQtBenchmarks<QApplication>(argc, argv);
}
