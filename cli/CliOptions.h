// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "design/SweepAxis.h"
#include "modules/charts/PlotOptions.h"
#include "options/FindOutcome.h"
#include "options/GivenOptions.h"
#include "run/RunMetric.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// --shard K/N, or --shard auto: K and N from the Slurm job array, read when the
// sweep starts.
struct ShardOption {
    bool FromSlurm = false;
    std::int64_t Index = 0;
    std::int64_t Count = 1;
};

// The command line as parsed; only syntax and ranges are checked here. The
// options with a default hold it when they were not given.
struct CliOptions : GivenOptions {
    std::vector<SweepAxis> Sweeps;
    // --design: the method; the file of a file design is DesignFile.
    std::optional<DesignMethod> Design;
    std::vector<VariedSetting> Vary;
    std::optional<ShardOption> Shard;
    // --metrics: the summary's metrics in its order; empty for its default.
    std::vector<RunMetric> Metrics;
    // --target: the metrics a calibration compares, in the summary's order.
    std::vector<RunMetric> Targets;
    double MinAcceptance = 0.01;
    // --accept: rejection's share of a summary's runs.
    std::optional<double> Accept;
    PlotSize ChartSize;
    // --find's outcome, and the shares PRIM peels by and keeps at least.
    std::optional<FindOutcome> Find;
    double PeelAlpha = 0.05;
    double MinMass = 0.05;
    // The arguments as given, for the report to show.
    std::vector<std::string> Arguments;

    PlotOptions Plots() const { return {PlotPath, PhasePlotPath, SummaryPlotPath, ChartSize}; }
    // The generated design the design's options describe, seeded by the clock start
    // unless --design-seed is given. Samples is 0 while --samples is missing.
    DesignSpec DesignOf(std::int64_t clockStart) const
    {
        DesignSpec spec;
        spec.Method = *Design;
        spec.Vary = Vary;
        spec.Samples = Samples.value_or(0);
        spec.Levels = static_cast<std::int32_t>(*Levels);
        spec.SecondOrder = SecondOrder;
        spec.Seed = static_cast<std::uint64_t>(DesignSeed.value_or(clockStart));
        spec.Bootstrap = static_cast<std::int32_t>(*Bootstrap);
        return spec;
    }
};

} // namespace pelloria
