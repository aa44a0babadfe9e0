// SPDX-License-Identifier: MIT
#include "analysis/IndexConvergence.h"
#include "analysis/SensitivityAnalysis.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace pelloria;

namespace {

constexpr std::size_t Rows = 100000;

// A design of 100,000 rows with its ten metric columns, as --indices analyses it.
// The row values are random rather than from a function: the analysis's cost does
// not depend on them.
struct Study {
    Design Rows;
    std::vector<MetricColumn> Metrics;
};

Study MakeStudy(DesignMethod method, std::size_t k, std::size_t runs)
{
    Study study;
    study.Rows.Spec.Method = method;
    study.Rows.Spec.Seed = 1700000000;
    study.Rows.Spec.Bootstrap = 1000;
    for (std::size_t i = 0; i < k; ++i) {
        std::string name = "s";
        name += std::to_string(i);
        study.Rows.Spec.Vary.push_back({name, 0, 100});
    }
    std::mt19937_64 engine(1);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::size_t length = k + 1;
    for (std::size_t row = 0; row < Rows; ++row) {
        std::vector<double> point(k);
        if (method == DesignMethod::Morris && row % length != 0) {
            point = study.Rows.Unit.back();
            point[row % length - 1] += 2.0 / 3.0;
        } else if (method == DesignMethod::Morris) {
            for (double& value : point) {
                value = static_cast<double>(engine() % 2) / 3.0;
            }
        } else {
            for (double& value : point) {
                value = unit(engine);
            }
        }
        study.Rows.Unit.push_back(point);
    }
    study.Rows.Values.assign(Rows, std::vector<std::int32_t>(k, 0));
    for (std::size_t m = 0; m < 10; ++m) {
        MetricColumn column{"m", {}};
        column.Name += std::to_string(m);
        for (std::size_t run = 0; run < Rows * runs; ++run) {
            column.Values.push_back(std::floor(unit(engine) * 1000));
        }
        study.Metrics.push_back(std::move(column));
    }
    return study;
}

// Sobol of k = 3 (20,000 base points of 5 rows) or k = 8 (10,000 of 10 rows), or
// Morris of k = 4 (20,000 trajectories): ten metrics, 1,000 resamples, one run of
// each row or three (which adds the seed's share and the indices without its
// noise). CPU time is the figure to read.
void BM_Analyse100kRows(benchmark::State& state)
{
    const auto method = static_cast<DesignMethod>(state.range(0));
    const auto runs = static_cast<std::size_t>(state.range(2));
    const Study study = MakeStudy(method, static_cast<std::size_t>(state.range(1)), runs);
    for (auto _ : state) {
        std::vector<std::string> warnings;
        benchmark::DoNotOptimize(
            AnalyseDesign(study.Rows, static_cast<std::int64_t>(runs), study.Metrics, warnings));
    }
}
BENCHMARK(BM_Analyse100kRows)
    ->Args({static_cast<int>(DesignMethod::Sobol), 3, 1})
    ->Args({static_cast<int>(DesignMethod::Sobol), 8, 1})
    ->Args({static_cast<int>(DesignMethod::Morris), 4, 1})
    ->Args({static_cast<int>(DesignMethod::Sobol), 3, 3})
    ->Args({static_cast<int>(DesignMethod::Morris), 4, 3})
    ->Unit(benchmark::kMillisecond);

// The convergence that --report adds: the indices again on the first 1/8, 1/4,
// 1/2 and all of the base points (or trajectories), of the same studies.
void BM_Convergence100kRows(benchmark::State& state)
{
    const auto method = static_cast<DesignMethod>(state.range(0));
    const auto runs = static_cast<std::size_t>(state.range(2));
    const Study study = MakeStudy(method, static_cast<std::size_t>(state.range(1)), runs);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            IndexConvergences(study.Rows, static_cast<std::int64_t>(runs), study.Metrics));
    }
}
BENCHMARK(BM_Convergence100kRows)
    ->Args({static_cast<int>(DesignMethod::Sobol), 3, 3})
    ->Args({static_cast<int>(DesignMethod::Morris), 4, 3})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
