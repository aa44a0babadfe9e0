// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelloria {

// One of the world's ten settings as the command line names it, with its default
// and the range the settings dialog enforces.
struct SettingSpec {
    std::string_view Name;
    std::int32_t CBowlWorld::*Field;
    std::int32_t Default;
    std::int32_t Min;
    std::int32_t Max;
    // Values must be a multiple of this; 1 for any whole number. The settings
    // dialog edits the value in units of it.
    std::int32_t Multiple;
    std::string_view Unit;

    bool Accepts(std::int64_t value) const
    {
        return value >= Min && value <= Max && value % Multiple == 0;
    }

    // What the setting accepts, for error messages and --help.
    std::string Describe() const
    {
        std::string text =
            Multiple == 1 ? "a whole number" : "a multiple of " + std::to_string(Multiple);
        text += " from " + std::to_string(Min) + " to " + std::to_string(Max);
        if (!Unit.empty()) {
            text += " (" + std::string(Unit) + ")";
        }
        return text;
    }

    // What it accepts and the value a reset seeds it with, as --help, the manual
    // pages and Python's help list the settings.
    std::string Help() const { return Describe() + "; default " + std::to_string(Default); }
};

} // namespace pelloria
