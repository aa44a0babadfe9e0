// SPDX-License-Identifier: MIT
#include "run/RunConfig.h"

#include "model/Clock.h"

#include <algorithm>

namespace pelloria {

// Turns the options given into a run's config, with defaults for what was left out. Metrics stays
// empty here, so MeasuresCycles answers false until a caller fills it.
RunConfig RunConfig::FromOptions(const GivenOptions& given)
{
    RunConfig config;
    config.Steps = given.Steps.value_or(OptionValues::DEFAULT_STEPS);
    if (given.StopWhen) {
        config.StopWhen = static_cast<StopCondition>(*given.StopWhen);
    }
    config.MetricsFrom = given.MetricsFrom.value_or(0);
    // The second is stored in the config, so running the same config again starts from the same
    // time.
    config.ClockStart = given.ClockStart.value_or(WallClock().SecondsSinceEpoch());
    config.FrameSize = given.FrameSize;
    config.Settings = given.Settings;
    config.Seeding = given.Seeding;
    return config;
}

bool RunConfig::MeasuresCycles() const
{
    return std::any_of(Metrics.begin(), Metrics.end(),
                       [](const RunMetric& metric) { return metric.OfCycles(); });
}

} // namespace pelloria
