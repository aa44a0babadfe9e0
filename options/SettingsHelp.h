// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

    // Which settings the two seedings give the CBOWLs, as a paragraph of lines
    // within WIDTH, `indent` spaces in; `seeding` names the option or argument
    // that chooses one.
    static std::string Seedings(std::size_t indent, std::string_view seeding);
    // The seeding a title or a description names, with the CBOWL values a first
    // seeding gives in place of the settings: "first seeding (cbowl-initial-life
    // 100, ...)"; "reset seeding", whose CBOWLs carry the settings shown.
    static std::string SeedingName(std::int32_t seeding);
    // The same as one sentence, for a manual page to fill.
    static std::string SeedingSentence(std::string_view seeding);
};

} // namespace pelloria
