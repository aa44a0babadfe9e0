// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace pelloria {

// The runner's arguments as a shell reads them back, for a report to show.
class ShellCommandLine {
public:
    // "pelloria-sim" and the arguments, each quoted where a character would need it.
    static std::string Text(const std::vector<std::string>& args);
};

} // namespace pelloria
