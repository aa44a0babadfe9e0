// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <string>

namespace pelloria {

// The bash completion of a program, from its option and setting tables: the
// options, the setting names after the options that take NAME=VALUE, the choices
// after a choice option, file names after file options and folders after folder
// options, and file names where the program takes a file of its own. Throws
// std::invalid_argument for a name the script cannot quote.
class BashCompletion {
public:
    static std::string Script(OptionProgram program);
};

} // namespace pelloria
