// SPDX-License-Identifier: MIT
#pragma once

#include "model/SettingSpec.h"

#include <span>
#include <string>
#include <string_view>

namespace pelloria {

// The ten settings, in the order the runner's help and manual list them; the
// settings dialog checks them in an order of its own.
class SettingTable {
public:
    static std::span<const SettingSpec> All();
    // nullptr for an unknown name.
    static const SettingSpec* Find(std::string_view name);
    // The same for a name as other tools write it, with '_' for '-' (pbowl_limit):
    // a Python keyword cannot hold a '-', and data frames' columns often do not.
    static const SettingSpec* FindAsWritten(std::string_view name);
    // The setting of a world's field; every field of the table has one.
    static const SettingSpec& Of(std::int32_t CBowlWorld::*field);
    // "step-interval, pbowl-speed, ...", for error messages.
    static std::string Names();
};

} // namespace pelloria
