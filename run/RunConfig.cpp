// SPDX-License-Identifier: MIT
#include "run/RunConfig.h"

#include "model/Clock.h"

namespace pelloria {

RunConfig RunConfig::FromOptions(const GivenOptions& given)
{
    RunConfig config;
    config.Steps = given.Steps.value_or(OptionValues::DEFAULT_STEPS);
    config.ClockStart = given.ClockStart.value_or(WallClock().SecondsSinceEpoch());
    config.FrameSize = given.FrameSize;
    config.Settings = given.Settings;
    config.Seeding = given.Seeding;
    return config;
}

} // namespace pelloria
