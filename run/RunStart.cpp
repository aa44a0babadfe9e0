// SPDX-License-Identifier: MIT
#include "run/RunStart.h"

#include "base/CliError.h"
#include "base/Joined.h"
#include "model/FirstSeeding.h"
#include "options/OptionTable.h"

namespace pelloria {

// Refuses a setting that the chosen seeding would ignore, and brings a world to its start.
// RefuseIgnored either throws or returns without effect; Seed does not call it, so a caller has to
// check each setting beforehand. Settings are matched by address, so an equal copy of a listed one
// would pass.
void RunStart::RefuseIgnored(const SettingSpec& setting, std::optional<std::int32_t> seeding,
                             const std::string& where, const ArgumentSpelling& spelling)
{
    // With no seeding given, the comparison is unequal too, and nothing is refused.
    if (seeding != SEED_INITIAL) {
        return;
    }
    for (const IgnoredSetting& ignored : FirstSeeding::Ignored()) {
        if (ignored.Setting == &setting) {
            const std::string_view option =
                OptionTable::Of(&GivenOptions::Seeding, PROGRAM_SIM).Name;
            throw CliError(Joined(
                {where, ": ", spelling.Written(option, OptionTable::SeedingWord(SEED_INITIAL)),
                 " ignores ", setting.Name, " (its CBOWLs carry ",
                 std::to_string(ignored.FirstValue), "); give ",
                 spelling.Written(option, OptionTable::SeedingWord(SEED_RESET)), " to set it"}));
        }
    }
}

void RunStart::Seed(CBowlWorld& world, std::optional<std::int32_t> frameSize,
                    std::span<const SettingValue> settings, std::optional<std::int32_t> seeding)
{
    world.InitDefaults();
    // Settings come after InitDefaults, which would otherwise overwrite them, and before the
    // seeding.
    for (const SettingValue& set : settings) {
        world.*(set.Setting->Field) = set.Value;
    }
    if (frameSize) {
        world.SetFrameSize(*frameSize);
    }
    world.Seed(Kind(frameSize, settings, seeding));
}

} // namespace pelloria
