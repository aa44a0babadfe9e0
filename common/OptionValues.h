#pragma once

#include "SettingSpec.h"
#include "SettingValue.h"

#include <cstdint>
#include <span>
#include <string>

namespace pelloria {

// The values of the options that the runner and the window share, read the same
// way for both. Every mistake throws CliError with one line that names the option
// and what it accepts.
class OptionValues {
public:
    static constexpr std::int64_t MAX_STEPS = 2147483647;
    static constexpr std::int64_t MAX_CLOCK_START = 4611686018427387903;

    // A whole number from `min` to `max`.
    static std::int64_t Number(const std::string& option, const std::string& text, std::int64_t min,
                               std::int64_t max);
    // A value of one setting, in its range.
    static std::int32_t SettingNumber(const SettingSpec& spec, const std::string& option,
                                      const std::string& text);
    static const SettingSpec& SettingByName(const std::string& option, const std::string& name);
    // NAME=VALUE of --set; a setting already among `given` is a mistake.
    static SettingValue Set(const std::string& text, std::span<const SettingValue> given);
    // small, mid or large: the arena size.
    static std::int32_t Frame(const std::string& text);
    // 100, 300 or 600: the graph scale.
    static std::int32_t GraphScale(const std::string& text);

    static std::string GivenMoreThanOnce(const std::string& option);
};

} // namespace pelloria
