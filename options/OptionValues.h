// SPDX-License-Identifier: MIT
#pragma once

#include "model/SettingSpec.h"
#include "options/GivenOptions.h"
#include "options/SettingValue.h"

#include <cstdint>
#include <span>
#include <string>

namespace pelloria {

struct OptionSpec;

// The values of the options, read the same way by the runner and the window from
// the option table's rows. Every mistake throws CliError with one line that names
// the option and what it accepts.
class OptionValues {
public:
    static constexpr std::int64_t MAX_STEPS = 2147483647;
    static constexpr std::int64_t MAX_CLOCK_START = 4611686018427387903;
    static constexpr std::int64_t MAX_RUNS = 1000000;
    static constexpr std::int64_t DEFAULT_STEPS = 2000;

    // Reads one occurrence of `option` (the row's name or its negation) into the
    // row's field; `value` is null for an option that takes none.
    static void Apply(const OptionSpec& spec, const std::string& option, const std::string* value,
                      GivenOptions& given);
    // Sets the row's field to its default when it has a number field and a default.
    static void ApplyDefault(const OptionSpec& spec, GivenOptions& given);

    // A whole number from `min` to `max`.
    static std::int64_t Number(const std::string& option, const std::string& text, std::int64_t min,
                               std::int64_t max);
    // A value of one setting, in its range.
    static std::int32_t SettingNumber(const SettingSpec& spec, const std::string& option,
                                      const std::string& text);
    // The same in the notations data tools write whole numbers in as well: 40.0,
    // 4e1 (DecimalNumber); a fraction is refused as not a whole number. `where`
    // names the value's place ("--design: 'd.csv' line 3").
    static std::int32_t SettingDecimal(const SettingSpec& spec, const std::string& where,
                                       const std::string& text);
    static const SettingSpec& SettingByName(const std::string& option, const std::string& name);
    // NAME=VALUE of --set; a setting already among `given` is a mistake.
    static SettingValue Set(const std::string& text, std::span<const SettingValue> given);

    // "small, mid or large".
    static std::string ChoiceList(const OptionSpec& spec);
    // ".png, .svg or .pdf": the endings a picture output takes.
    static std::string EndingList(const OptionSpec& spec);
    // The default as typed: "2000", "mid"; empty for none.
    static std::string DefaultText(const OptionSpec& spec);
};

} // namespace pelloria
