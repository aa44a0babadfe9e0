// SPDX-License-Identifier: MIT
#include "display/NullSurface.h"
#include "display/ScenePainter.h"
#include "display/qt/CreatureIcons.h"
#include "display/qt/QtSurface.h"
#include "display/raster/RasterImage.h"
#include "display/raster/RasterSurface.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

using namespace pelloria;

namespace {

constexpr std::int32_t FullLife = CCBowl::MAX_LIFE;

// Every slot alive on the LARGE arena with a full 600-point graph: the most a
// single paint ever draws.
class SaturatedWorld {
public:
    SaturatedWorld()
    {
        World.InitDefaults();
        World.Seed(SEED_INITIAL);
        World.SetFrameSize(FRAME_LARGE);
        World.GraphScale = GRAPH_SCALE_600;
        World.StepCount = 2000;
        World.HistoryStage = 2000;
        const Rect arena = World.ArenaRect;
        std::int32_t i = 0;
        for (CPBowl& p : World.PBowls) {
            p.Alive = true;
            p.SetPosition(arena.Left + (i * 37) % (arena.Right - arena.Left - 16),
                          arena.Top + (i * 53) % (arena.Bottom - arena.Top - 16));
            p.SetVelocity(i % 2 == 0 ? 2 : -2, i % 3 == 0 ? 2 : -2);
            ++i;
        }
        for (CCBowl& c : World.CBowls) {
            c.Init();
            c.SetPosition(arena.Left + (i * 41) % (arena.Right - arena.Left - 16),
                          arena.Top + (i * 29) % (arena.Bottom - arena.Top - 16));
            c.SetVelocity(i % 2 == 0 ? 4 : -4, i % 5 < 2 ? 4 : -4);
            c.Life = FullLife;
            ++i;
        }
        for (std::size_t b = 0; b < 600; ++b) {
            const auto v = static_cast<std::int32_t>(b);
            World.History[b] = {(v * 7) % 513, (v * 11) % 257};
        }
    }

    // Each paint takes one LIFE from every CBOWL; topping them up now and then
    // keeps all 256 alive and in the same state for any number of iterations.
    void KeepCBowlsAlive()
    {
        if (World.CBowls[0].Life < FullLife - 1000) {
            for (CCBowl& c : World.CBowls) {
                c.Life = FullLife;
            }
        }
    }

    ManualClock Clock{1700000000};
    CBowlWorld World{Clock};
};

void BM_PaintSceneOnImage(benchmark::State& state)
{
    SaturatedWorld saturated;
    const CreatureIcons icons;
    const ScenePens pens;
    QImage image(920, 690, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        saturated.KeepCBowlsAlive();
        QPainter painter(&image);
        QtSurface surface(painter, icons);
        PaintScene(saturated.World, surface, pens);
    }
    if (saturated.World.CountLivingCBowls() != CBowlWorld::CBOWL_SLOTS) {
        state.SkipWithError("CBOWLs died during the run");
    }
}
BENCHMARK(BM_PaintSceneOnImage)->Unit(benchmark::kMicrosecond);

// The same paint into the raster surface, which gives the very pixels of the paint
// above; a benchmark of a picture that differs would compare nothing.
void BM_PaintSceneOnRaster(benchmark::State& state)
{
    SaturatedWorld saturated;
    const ScenePens pens;
    RasterImage raster(920, 690);
    {
        const CreatureIcons icons;
        QImage image(920, 690, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtSurface qtSurface(painter, icons);
        PaintSceneAsShown(saturated.World, qtSurface, pens);
        painter.end();
        RasterSurface surface(raster);
        PaintSceneAsShown(saturated.World, surface, pens);
        for (int y = 0; y < 690; ++y) {
            for (int x = 0; x < 920; ++x) {
                if ((image.pixel(x, y) & 0xffffffu) != raster.Pixel(x, y)) {
                    state.SkipWithError("the raster picture differs from Qt's");
                    return;
                }
            }
        }
    }
    for (auto _ : state) {
        saturated.KeepCBowlsAlive();
        RasterSurface surface(raster);
        PaintScene(saturated.World, surface, pens);
    }
    if (saturated.World.CountLivingCBowls() != CBowlWorld::CBOWL_SLOTS) {
        state.SkipWithError("CBOWLs died during the run");
    }
}
BENCHMARK(BM_PaintSceneOnRaster)->Unit(benchmark::kMicrosecond);

// The same paint without drawing: what the painter itself costs.
void BM_PaintSceneOnNullSurface(benchmark::State& state)
{
    SaturatedWorld saturated;
    const ScenePens pens;
    NullSurface surface;
    for (auto _ : state) {
        saturated.KeepCBowlsAlive();
        PaintScene(saturated.World, surface, pens);
    }
}
BENCHMARK(BM_PaintSceneOnNullSurface)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pelloria::RunQtBenchmarks<QGuiApplication>(argc, argv);
}
