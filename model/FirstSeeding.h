// SPDX-License-Identifier: MIT
#pragma once

#include "model/SettingSpec.h"

#include <cstdint>
#include <span>
#include <string>

namespace pelloria {

// The settings that a SEED_INITIAL seeding ignores, each with the record value
// its CBOWLs carry instead; SEED_RESET gives them the settings.
struct IgnoredSetting {
    const SettingSpec* Setting;
    std::int32_t FirstValue;
};

class FirstSeeding {
public:
    static std::span<const IgnoredSetting> Ignored();
    // "cbowl-initial-life 100, cbowl-gain 25, cbowl-breed-life 400": the values of
    // the first world; with `reset`, the settings' defaults, which a reset gives.
    static std::string Values(bool reset);
};

} // namespace pelloria
