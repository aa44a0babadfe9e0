// SPDX-License-Identifier: MIT
#include "options/ExitStatus.h"

#include <array>

namespace pelloria {

namespace {

// Keeps each program's exit statuses in a table and lays them out as the help text's list.
// HelpText gets its rows through Of, so a status added to a table shows up there with no other
// change.
const std::array SimStatuses{
    ExitStatus{0, "Success."},
    ExitStatus{EXIT_FAILED, "An unexpected failure, such as running out of memory."},
    ExitStatus{EXIT_USAGE, "Bad input, an output that cannot be written, or a run interrupted\n"
                           "by SIGINT or SIGTERM; no partial file is left behind."},
};

const std::array WindowStatuses{
    ExitStatus{0, "Success."},
    ExitStatus{EXIT_FAILED, "A file cannot be opened, printing fails, or the help or version\n"
                            "cannot be written."},
    ExitStatus{EXIT_USAGE, "A usage error."},
};

} // namespace

std::span<const ExitStatus> ExitStatusTable::Of(OptionProgram program)
{
    if (program == PROGRAM_WINDOW) {
        return WindowStatuses;
    }
    return SimStatuses;
}

std::string ExitStatusTable::HelpText(OptionProgram program)
{
    std::string text = "Exit status:\n";
    for (const ExitStatus& status : Of(program)) {
        std::string_view meaning = status.Meaning;
        std::string head = "  " + std::to_string(status.Code);
        while (!meaning.empty()) {
            // Pads to the column where meanings start: "  0" becomes "  0   ", and the head
            // cleared after the first line becomes six spaces.
            head.resize(6, ' ');
            const std::size_t end = meaning.find('\n');
            text += head;
            text += meaning.substr(0, end);
            text += '\n';
            head.clear();
            // The last line has no '\n'; without this case npos + 1 would wrap to 0 and the loop
            // would never end.
            meaning = end == std::string_view::npos ? std::string_view{} : meaning.substr(end + 1);
        }
    }
    return text;
}

} // namespace pelloria
