// SPDX-License-Identifier: MIT
#pragma once

#include "base/CliError.h"
#include "options/OptionSpec.h"

#include <span>
#include <string>
#include <string_view>

namespace pelloria {

// The status of a failure that is not the user's input.
inline constexpr int EXIT_FAILED = 1;

// One exit status of a program and when it is returned. Meaning is a sentence; a
// '\n' in it breaks the line in --help and is a space in the manual page.
struct ExitStatus {
    int Code;
    std::string_view Meaning;
};

// Every exit status of each program, which --help and the manual pages both list.
class ExitStatusTable {
public:
    static std::span<const ExitStatus> Of(OptionProgram program);
    // "Exit status:" and one line or more for each status, for --help.
    static std::string HelpText(OptionProgram program);
};

} // namespace pelloria
