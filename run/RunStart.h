// SPDX-License-Identifier: MIT
#pragma once

#include "options/SettingValue.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pelloria {

class CBowlWorld;

// How a run begins, the same for the runner and for the window's replay: the
// defaults, then the settings and the arena size given, then the seeding, which
// reads the world's clock as it stands. Any setting or arena size given seeds as
// a reset does, as in a window whose settings or arena were changed.
class RunStart {
public:
    static bool ChangesWorld(std::optional<std::int32_t> frameSize,
                             std::span<const SettingValue> settings)
    {
        return frameSize.has_value() || !settings.empty();
    }

    static void Seed(CBowlWorld& world, std::optional<std::int32_t> frameSize,
                     std::span<const SettingValue> settings);
};

} // namespace pelloria
