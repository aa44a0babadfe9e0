// SPDX-License-Identifier: MIT
#pragma once

#include "model/SettingSpec.h"

#include <cstdint>

namespace pelloria {

// One setting given on a command line, with its value.
struct SettingValue {
    const SettingSpec* Setting;
    std::int32_t Value;
};

} // namespace pelloria
