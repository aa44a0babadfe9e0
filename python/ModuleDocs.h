// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace pelloria {

// The module's docstrings. Each opens with the call as Python users write it, and
// the ranges and defaults they give are read from the runner's option and setting
// tables, as the calls read them.
class ModuleDocs {
public:
    // The summary names each of `members`, the module's public names in its order
    // (a function's with "()"); logic_error for a name without a line here, so
    // that none is left out of it.
    static std::string Module(const std::vector<std::string>& members);
    static std::string World();
    static std::string Run();
    static std::string Sweep();
    static std::string Experiment();
    static std::string Find();
    static std::string Calibrate();

    // `doc` under the line that inspect and help() read a signature from: its
    // opening call up to the closing parenthesis, with self first for a method.
    static std::string Signed(const std::string& doc, bool method = false);
};

} // namespace pelloria
