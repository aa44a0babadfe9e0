// SPDX-License-Identifier: MIT
#pragma once

#include "options/SettingValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

class CBowlWorld;

// The settings dialog without its widgets: one text per setting, shown in units of
// the setting's Multiple, and OK's check of them in the dialog's order. The window's
// dialog and the page both fill one and ask it.
class SettingsForm {
public:
    static constexpr std::size_t FIELD_COUNT = 10;

    // The field whose check failed first and why.
    struct FieldProblem {
        enum Kind { NotInteger = 1, OutOfRange = 2 };
        std::string Setting;
        Kind Problem;
        std::int32_t Lowest;
        std::int32_t Highest;
    };

    // The settings in the order OK checks them.
    static const std::array<const SettingSpec*, FIELD_COUNT>& Order();

    // A field's range and value in its units.
    static std::int32_t Lowest(const SettingSpec& setting);
    static std::int32_t Highest(const SettingSpec& setting);
    static std::int32_t Shown(const SettingSpec& setting, const CBowlWorld& world);

    // Every field empty, or holding the world's value.
    SettingsForm() = default;
    explicit SettingsForm(const CBowlWorld& world);

    void SetText(const SettingSpec& setting, std::string text);
    // Whether `name` is a setting of the form; then its text is set.
    bool SetText(std::string_view name, std::string text);

    // The first field in the dialog's order whose text is not a whole number, or
    // whose number is outside the field's range; none when every field passes.
    std::optional<FieldProblem> Check() const;
    // The values the fields give in the world's units, in the order of the setting
    // table. Only after a Check that found no problem.
    std::vector<SettingValue> Values() const;

private:
    static std::size_t IndexOf(const SettingSpec& setting);

    // In the dialog's order.
    std::array<std::string, FIELD_COUNT> Texts;
};

} // namespace pelloria
