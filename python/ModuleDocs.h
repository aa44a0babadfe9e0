// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// The module's docstrings. Each opens with the call as Python users write it, and
// the ranges and defaults they give are read from the runner's option and setting
// tables, as the calls read them.
class ModuleDocs {
public:
    static std::string Module();
    static std::string World();
    static std::string Run();
    static std::string Sweep();
    static std::string Experiment();
};

} // namespace pelloria
