// SPDX-License-Identifier: MIT
#include "analysis/ShellCommandLine.h"

#include "Version.h"

namespace pelloria {

// Builds one line from the program's name and the arguments. An argument stays bare only when it
// is non-empty and made wholly of the listed characters. Others go in single quotes: an empty one
// becomes '' and it's becomes 'it'\''s'.
std::string ShellCommandLine::Text(const std::vector<std::string>& args)
{
    std::string line = PELLORIA_SIM_PROGRAM;
    for (const std::string& arg : args) {
        const bool plain =
            !arg.empty() &&
            arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789-_=:,./+@%") == std::string::npos;
        line += ' ';
        if (plain) {
            line += arg;
            continue;
        }
        line += '\'';
        for (const char c : arg) {
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += '\'';
    }
    return line;
}

} // namespace pelloria
