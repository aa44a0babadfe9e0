// SPDX-License-Identifier: MIT
#pragma once

#include "OptionValues.h"
#include "RunStart.h"
#include "SettingValue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelloria {

// Everything that decides the course of one run. Two runs with equal configs give
// equal results.
struct RunConfig {
    std::int64_t Steps = OptionValues::DEFAULT_STEPS;
    // Whole seconds since 1970 that the virtual clock reads at the seeding.
    std::int64_t ClockStart = 0;
    std::optional<std::int32_t> FrameSize;
    std::vector<SettingValue> Settings;

    // A window that had its settings or arena changed seeds with SEED_RESET.
    bool ChangesWorld() const { return RunStart::ChangesWorld(FrameSize, Settings); }
};

} // namespace pelloria
