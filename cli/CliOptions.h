#pragma once

#include "PlotSize.h"
#include "RunConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

enum class ProgressMode { Auto, On, Off };

// One setting of a sweep and the values it takes, in order.
struct SweepAxis {
    const SettingSpec* Setting;
    std::vector<std::int32_t> Values;
};

// --shard K/N, or --shard auto: K and N from the Slurm job array, read when the
// sweep starts.
struct ShardOption {
    bool FromSlurm = false;
    std::int64_t Index = 0;
    std::int64_t Count = 1;
};

// The command line as parsed; only syntax and ranges are checked here.
struct CliOptions {
    bool Help = false;
    bool Version = false;

    std::optional<std::int64_t> Steps;
    std::optional<std::int64_t> ClockStart;
    std::optional<std::int32_t> FrameSize;
    std::vector<SettingValue> Settings;

    std::optional<std::string> CsvPath;
    std::optional<std::string> StatePath;
    std::optional<std::string> PngPath;
    ProgressMode Progress = ProgressMode::Auto;

    std::vector<SweepAxis> Sweeps;
    std::optional<std::int64_t> Runs;
    std::optional<std::int64_t> Jobs;
    std::optional<std::string> SummaryPath;
    std::optional<std::string> CsvDir;
    std::optional<ShardOption> Shard;
    bool Resume = false;

    // --merge: the parts given after it, merged into SummaryPath.
    bool Merge = false;
    std::vector<std::string> MergeParts;

    std::optional<std::string> VideoPath;
    std::optional<std::int64_t> VideoEvery;
    std::optional<std::int64_t> VideoFps;
    std::optional<std::string> FramesDir;

    std::optional<std::string> PlotPath;
    std::optional<std::string> PhasePlotPath;
    std::optional<std::string> SummaryPlotPath;
    PlotSize ChartSize;
};

} // namespace pelloria
