// SPDX-License-Identifier: MIT
#include "QtBenchmarkMain.h"
#include "cli/OptionParser.h"
#include "modules/charts/PlotRecorder.h"
#include "modules/charts/qt/ChartDocument.h"
#include "modules/charts/qt/PhaseChart.h"
#include "modules/charts/qt/PopulationChart.h"
#include "run/SimulationRun.h"

#include <QApplication>
#include <QChart>

#include <array>

using namespace pelloria;

namespace {

constexpr std::int64_t ClockStart = 1700000035;
constexpr std::int64_t Steps = 600000;

// The size --plot draws at when --plot-size is not given.
PlotSize DefaultSize()
{
    return OptionParser::Parse({}).ChartSize;
}

class NoObserver final : public RunObserver {
public:
    void OnSample(std::int64_t, std::int32_t, std::int32_t) override {}
};

// `pelloria-sim --steps 600000 --clock-start 1700000035` with no observer
// (observer:0), with one that does nothing, so that the run counts both kinds
// after every step as it does for any output (observer:1), and with the recorder
// that --plot and --phase-plot add (observer:2). CPU time is the figure.
void BM_Run600kRecording(benchmark::State& state)
{
    for (auto _ : state) {
        SimulationRun run(RunConfig{Steps, ClockStart, std::nullopt, {}});
        NoObserver nothing;
        PlotRecorder recorder(Steps, DefaultSize().Width);
        const std::array<RunObserver*, 1> observers{
            state.range(0) == 2 ? static_cast<RunObserver*>(&recorder) : &nothing};
        run.Run(state.range(0) == 0 ? std::span<RunObserver* const>()
                                    : std::span<RunObserver* const>(observers));
        benchmark::DoNotOptimize(recorder.PBowls().Columns().size());
    }
}
BENCHMARK(BM_Run600kRecording)
    ->ArgName("observer")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

const PlotRecorder& Recorded()
{
    static const PlotRecorder recorder = [] {
        PlotRecorder r(Steps, DefaultSize().Width);
        SimulationRun run(RunConfig{Steps, ClockStart, std::nullopt, {}});
        const std::array<RunObserver*, 1> observers{&r};
        run.Run(observers);
        return r;
    }();
    return recorder;
}

QByteArray Render(std::unique_ptr<QChart> chart, PlotFormat format)
{
    std::vector<std::unique_ptr<QChart>> panels;
    panels.push_back(std::move(chart));
    ChartDocument document(DefaultSize(), QStringLiteral("clock 1700000035"), std::move(panels));
    return document.Render(format);
}

// Both charts of that run, from the recorded columns to the encoded bytes, at the
// default size. Format 0 is PNG, 1 SVG, 2 PDF.
void BM_RenderBothPlots(benchmark::State& state)
{
    const auto format = static_cast<PlotFormat>(state.range(0));
    const PlotRecorder& recorder = Recorded();
    const QString title = QStringLiteral("clock 1700000035");
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = Render(PopulationChart::Make(recorder, title), format).size() +
                Render(PhaseChart::Make(recorder.Phase(), Steps, title), format).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderBothPlots)
    ->ArgName("format")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks<QApplication>(argc, argv);
}
