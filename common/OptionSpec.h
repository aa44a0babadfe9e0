#pragma once

#include <cstdint>
#include <string_view>

namespace pelloria {

// What an option's value is, so that help, manual pages and completion can say it
// and offer it.
enum class OptionValue {
    None,      // a flag
    Number,    // a whole number
    Setting,   // NAME=VALUE or a sweep of a setting
    Choice,    // one of Choices
    File,      // an output or input file
    Directory, // a folder
    Text,      // anything else
};

// Which programs accept an option.
enum OptionProgram : std::uint8_t {
    PROGRAM_SIM = 1,
    PROGRAM_WINDOW = 2,
};

// One command-line option. Help may hold several lines separated by '\n'.
struct OptionSpec {
    std::string_view Name;
    std::string_view ValueName;
    OptionValue Value;
    std::string_view Help;
    std::uint8_t Programs = PROGRAM_SIM;
    // For OptionValue::Choice: the accepted words, separated by '|'.
    std::string_view Choices = {};
    // The help the window shows, where the runner's does not fit it.
    std::string_view WindowHelp = {};

    bool TakesValue() const { return Value != OptionValue::None; }
};

} // namespace pelloria
