// SPDX-License-Identifier: MIT
#pragma once

#include "options/SettingValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// What the command line gave: one field for each option of the option table that
// sets a plain value. Each program reads the fields of the options it accepts;
// the others stay empty.
struct GivenOptions {
    bool Help = false;
    bool Version = false;

    std::optional<std::int64_t> Steps;
    // --stop-when: a StopCondition.
    std::optional<std::int32_t> StopWhen;
    std::optional<std::int64_t> ClockStart;
    std::optional<std::int32_t> FrameSize;
    std::vector<SettingValue> Settings;
    // --seeding: a SeedKind; none when the settings and arena size given decide.
    std::optional<std::int32_t> Seeding;
    std::optional<std::int32_t> GraphScale;
    bool Start = false;
    std::optional<std::int64_t> StopAt;
    // --fast: the window starts moving at once as fast as possible.
    bool Fast = false;
    // --lang: a WindowLanguage; none when the locale decides.
    std::optional<std::int32_t> Language;

    std::optional<std::string> CsvPath;
    std::optional<std::string> StatePath;
    std::optional<std::string> PngPath;
    // --progress or --no-progress; neither: a bar when standard error is a terminal.
    std::optional<bool> Progress;

    std::optional<std::int64_t> Runs;
    std::optional<std::int64_t> Jobs;
    std::optional<std::string> SummaryPath;
    std::optional<std::int64_t> MetricsFrom;
    std::optional<std::string> CsvDir;
    // --csv-every: the histories of --csv and --csv-dir keep every K-th step.
    std::optional<std::int64_t> CsvEvery;
    std::optional<std::string> JournalPath;
    bool Resume = false;
    // --merge: the parts that follow it are merged into SummaryPath.
    bool Merge = false;
    std::vector<std::string> MergeParts;

    // A design's options; --design and --vary are read by the runner's own code,
    // which keeps the file of a file design here.
    std::optional<std::string> DesignFile;
    std::optional<std::int64_t> Samples;
    std::optional<std::int64_t> Levels;
    bool SecondOrder = false;
    std::optional<std::int64_t> DesignSeed;
    std::optional<std::int64_t> Bootstrap;
    std::optional<std::string> DesignOutPath;
    std::optional<std::string> IndicesPath;
    std::optional<std::string> ReportPath;

    // --find's search; its outcome, --peel-alpha and --min-mass are read by the
    // runner's own code.
    std::optional<std::int64_t> Rounds;
    std::optional<std::string> BoxesPath;
    std::optional<std::int64_t> BoxesMax;

    // A calibration's options; --target, --min-acceptance and --accept are read by
    // the runner's own code.
    std::optional<std::string> CalibratePath;
    std::optional<std::int64_t> Particles;
    std::optional<std::int64_t> Generations;
    std::optional<std::string> AcceptFromPath;
    std::optional<std::string> PosteriorPath;
    std::optional<std::string> GenerationsOutPath;

    std::optional<std::string> VideoPath;
    std::optional<std::int64_t> VideoEvery;
    std::optional<std::int64_t> VideoFps;
    std::optional<std::string> FramesDir;

    std::optional<std::string> PlotPath;
    std::optional<std::string> PhasePlotPath;
    std::optional<std::string> SummaryPlotPath;

    // The window's print switches.
    bool Print = false;
    bool PrintTo = false;
};

} // namespace pelloria
