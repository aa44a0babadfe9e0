// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

// A run as the window replays it: its clock start, settings and arena size, the
// graph scale it is shown at, and the step it runs to. The report's replay lines
// and the page's link are both written here, with the option table's names, so
// that neither can drift from the other or from the readers.
struct ReplayOptions {
    // Options as their rows and their values as typed.
    using Arguments = std::vector<std::pair<const OptionSpec*, std::string>>;

    std::int64_t ClockStart = 0;
    // NAME and VALUE of each --set, in the order given.
    std::vector<std::pair<std::string, std::int32_t>> Settings = {};
    // The words of the arena size and the graph scale, when given.
    std::optional<std::string> Frame = {};
    std::optional<std::string> GraphScale = {};
    // The step the replay starts at once and stops after; 0 waits at the seeding.
    std::int64_t StopAt = 0;
    // As fast as possible: the window's --fast, which starts it at once and so
    // takes the place of --start, and the page's fast speed.
    bool Fast = false;

    // The options that make the same run in a program, in the address's order:
    // the clock start, the settings, the arena size.
    Arguments RunArguments(OptionProgram program) const;

    // "pelloria --clock-start T ...", the options in the order of the window's --help.
    std::string WindowCommand() const;
    // "clock-start=T&set=...": the page's address query, without its '?'; its
    // fast speed last.
    std::string PageQuery() const;

    // The program and its options as a command line: "--name value" each.
    static std::string CommandLine(std::string_view program, const Arguments& arguments);
    // The name the page's address gives an option: its name without the dashes.
    static std::string_view ParameterName(const OptionSpec& spec);

private:
    // The window's options; `fast` writes --fast for a replay that runs.
    Arguments WindowArguments(bool fast) const;
};

} // namespace pelloria
