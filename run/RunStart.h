// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"
#include "model/SettingSpec.h"
#include "options/ArgumentSpelling.h"
#include "options/SeedingRule.h"
#include "options/SettingValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelloria {

// How a run begins, the same for the runner and for the window's replay: the
// defaults, then the settings and the arena size given, then the seeding, which
// reads the world's clock as it stands, of the kind SeedingRule gives.
class RunStart {
public:
    static SeedKind Kind(std::optional<std::int32_t> frameSize,
                         std::span<const SettingValue> settings,
                         std::optional<std::int32_t> seeding)
    {
        return SeedingRule::Kind(frameSize.has_value() || !settings.empty(), seeding);
    }

    // A setting given, swept or varied (`where`, already spelled) under the
    // seeding given: a first seeding ignores the CBOWL settings of FirstSeeding,
    // so one of them is refused with CliError.
    static void RefuseIgnored(const SettingSpec& setting, std::optional<std::int32_t> seeding,
                              const std::string& where, const ArgumentSpelling& spelling);

    static void Seed(CBowlWorld& world, std::optional<std::int32_t> frameSize,
                     std::span<const SettingValue> settings, std::optional<std::int32_t> seeding);
};

} // namespace pelloria
