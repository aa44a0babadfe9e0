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

    std::optional<std::string> PlotPath;
    std::optional<std::string> PhasePlotPath;
    std::optional<std::string> SummaryPlotPath;
    PlotSize ChartSize;
};

} // namespace pelloria
