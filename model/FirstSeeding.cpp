// SPDX-License-Identifier: MIT
#include "model/FirstSeeding.h"

#include "model/CCBowl.h"
#include "model/SettingTable.h"

#include <array>

namespace pelloria {

// Pairs three settings with the CCBowl record constants; Values walks those rows in order to write
// either set of numbers as text.
std::span<const IgnoredSetting> FirstSeeding::Ignored()
{
    // Static storage keeps the returned span valid after the call ends.
    static const std::array Rows{
        IgnoredSetting{&SettingTable::Of(&CBowlWorld::CBowlInitialLife), CCBowl::RECORD_RESET_LIFE},
        IgnoredSetting{&SettingTable::Of(&CBowlWorld::CBowlGain), CCBowl::RECORD_LIFE_GAIN},
        IgnoredSetting{&SettingTable::Of(&CBowlWorld::CBowlBreedLife), CCBowl::RECORD_BREED_LIFE},
    };
    return Rows;
}

std::string FirstSeeding::Values(bool reset)
{
    std::string text;
    for (const IgnoredSetting& ignored : Ignored()) {
        // The text is empty only before the first row, so no separator leads the list.
        text += text.empty() ? "" : ", ";
        text += ignored.Setting->Name;
        text += ' ';
        text += std::to_string(reset ? ignored.Setting->Default : ignored.FirstValue);
    }
    return text;
}

} // namespace pelloria
