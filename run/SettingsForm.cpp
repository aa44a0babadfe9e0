// SPDX-License-Identifier: MIT
#include "run/SettingsForm.h"

#include "base/FieldInteger.h"
#include "model/CBowlWorld.h"
#include "model/SettingTable.h"

#include <stdexcept>

namespace pelloria {

// Holds the settings as texts and turns them back into world values. This order decides which text
// belongs to which setting: the constructor, IndexOf and Check all go by it, so moving an entry
// also changes which problem is reported first. Values walks the setting table instead and finds
// each text through IndexOf.
const std::array<const SettingSpec*, SettingsForm::FIELD_COUNT>& SettingsForm::Order()
{
    static const std::array<const SettingSpec*, FIELD_COUNT> order{
        &SettingTable::Of(&CBowlWorld::CBowlInitialCount),
        &SettingTable::Of(&CBowlWorld::PBowlInitialCount),
        &SettingTable::Of(&CBowlWorld::CBowlInitialLife),
        &SettingTable::Of(&CBowlWorld::CBowlGain),
        &SettingTable::Of(&CBowlWorld::CBowlBreedLife),
        &SettingTable::Of(&CBowlWorld::PBowlBreedSpeed),
        &SettingTable::Of(&CBowlWorld::CBowlSpeed),
        &SettingTable::Of(&CBowlWorld::PBowlSpeed),
        &SettingTable::Of(&CBowlWorld::PBowlLimit),
        &SettingTable::Of(&CBowlWorld::StepInterval),
    };
    return order;
}

std::int32_t SettingsForm::Lowest(const SettingSpec& setting)
{
    return setting.Min / setting.Multiple;
}

// From world units to the field's: a Max of 60000 with a Multiple of 1000 gives 60.
std::int32_t SettingsForm::Highest(const SettingSpec& setting)
{
    return setting.Max / setting.Multiple;
}

std::int32_t SettingsForm::Shown(const SettingSpec& setting, const CBowlWorld& world)
{
    return world.*setting.Field / setting.Multiple;
}

SettingsForm::SettingsForm(const CBowlWorld& world)
{
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        Texts[i] = std::to_string(Shown(*Order()[i], world));
    }
}

std::size_t SettingsForm::IndexOf(const SettingSpec& setting)
{
    // Compares addresses, so an equal copy of a table entry is not found and ends in the throw.
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        if (Order()[i] == &setting) {
            return i;
        }
    }
    throw std::invalid_argument("not a setting of the table");
}

void SettingsForm::SetText(const SettingSpec& setting, std::string text)
{
    Texts[IndexOf(setting)] = std::move(text);
}

bool SettingsForm::SetText(std::string_view name, std::string text)
{
    const SettingSpec* setting = SettingTable::Find(name);
    if (setting == nullptr) {
        return false;
    }
    SetText(*setting, std::move(text));
    return true;
}

std::optional<SettingsForm::FieldProblem> SettingsForm::Check() const
{
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        const SettingSpec& setting = *Order()[i];
        const std::optional<std::int64_t> value = ParseFieldInteger(Texts[i]);
        if (!value) {
            // No range applies to a text that is not a number, so both limits are 0.
            return FieldProblem{std::string(setting.Name), FieldProblem::NotInteger, 0, 0};
        }
        if (*value < Lowest(setting) || *value > Highest(setting)) {
            return FieldProblem{std::string(setting.Name), FieldProblem::OutOfRange,
                                Lowest(setting), Highest(setting)};
        }
    }
    return std::nullopt;
}

std::vector<SettingValue> SettingsForm::Values() const
{
    std::vector<SettingValue> values;
    for (const SettingSpec& setting : SettingTable::All()) {
        const std::optional<std::int64_t> value = ParseFieldInteger(Texts[IndexOf(setting)]);
        // Repeats the tests of Check, so a form with a bad field throws instead of giving a
        // partial list.
        if (!value || *value < Lowest(setting) || *value > Highest(setting)) {
            throw std::logic_error("the settings form's values read before a check passed");
        }
        // The range test comes first, so the cast loses nothing and the product stays within Max:
        // 60 with a Multiple of 1000 gives 60000 again.
        values.push_back({&setting, static_cast<std::int32_t>(*value) * setting.Multiple});
    }
    return values;
}

} // namespace pelloria
