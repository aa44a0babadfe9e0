// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace pelloria {

// The list of the world's settings that the runner's --help and Python's help
// show: each name, what it accepts and its default, from the setting table.
class SettingsHelp {
public:
    static constexpr std::size_t WIDTH = 80;

    // One entry a setting, the name `indent` spaces in and its help from `column`;
    // help that would pass WIDTH goes on under the column from its last "; " that
    // fits.
    static std::string Lines(std::size_t indent, std::size_t column);
};

} // namespace pelloria
