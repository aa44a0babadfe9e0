#pragma once

#include "OptionSpec.h"

#include <span>
#include <string>
#include <string_view>

namespace pelloria {

// Every option of pelloria-sim and of the window's replay, in the order --help lists
// them. The parsers, --help, the manual pages and the completion all read this one
// table, so that they cannot drift apart.
class OptionTable {
public:
    static std::span<const OptionSpec> All();
    // nullptr for an unknown name or one the program does not accept.
    static const OptionSpec* Find(std::string_view name, OptionProgram program);
    // The option lines of --help for one program: name, value name and help, aligned.
    static std::string HelpText(OptionProgram program);
};

} // namespace pelloria
