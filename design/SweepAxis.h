// SPDX-License-Identifier: MIT
#pragma once

#include "model/SettingSpec.h"

#include <cstdint>
#include <vector>

namespace pelloria {

// One setting of a sweep and the values it takes, in order.
struct SweepAxis {
    const SettingSpec* Setting;
    std::vector<std::int32_t> Values;
};

} // namespace pelloria
