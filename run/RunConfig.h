// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"
#include "options/GivenOptions.h"
#include "options/OptionValues.h"
#include "options/SettingValue.h"
#include "options/StopCondition.h"
#include "run/RunMetric.h"
#include "run/RunStart.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelloria {

// Everything that decides the course of one run and what it is measured by. Two
// runs with equal configs give equal results.
struct RunConfig {
    std::int64_t Steps = OptionValues::DEFAULT_STEPS;
    // Whole seconds since 1970 that the virtual clock reads at the seeding.
    std::int64_t ClockStart = 0;
    std::optional<std::int32_t> FrameSize;
    std::vector<SettingValue> Settings;
    // The SeedKind given; none when the settings and arena size decide.
    std::optional<std::int32_t> Seeding = {};
    // The run ends at the first step at which it holds, if that comes before Steps.
    std::optional<StopCondition> StopWhen = std::nullopt;
    // The first step that the windowed metrics (min, max, mean, the cycles) count.
    std::int64_t MetricsFrom = 0;
    // The summary's metrics, in the order of its columns; empty for its default
    // (SummaryMetrics::Chosen).
    std::vector<RunMetric> Metrics = {};

    // The run the options given describe. Without a clock start, the clock starts
    // at the current second.
    static RunConfig FromOptions(const GivenOptions& given);

    // The seeding the run has, given or not.
    SeedKind Seed() const { return RunStart::Kind(FrameSize, Settings, Seeding); }
    // Whether any metric needs the cycles' counts kept.
    bool MeasuresCycles() const;
    // The arena size the run has, given or not.
    std::int32_t Frame() const { return FrameSize.value_or(FRAME_DEFAULT); }
};

} // namespace pelloria
