// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Every option of pelloria-sim and of the window, in the order --help lists them.
// The parsers, --help, the synopses, the manual pages and the completion all read
// this one table, so that they cannot drift apart.
class OptionTable {
public:
    static std::span<const OptionSpec> All();
    // The row of a name or of its negation; nullptr for an unknown name or one the
    // program does not accept.
    static const OptionSpec* Find(std::string_view name, OptionProgram program);
    // The row that sets a field of GivenOptions, so that code that writes an option
    // out takes its name from the table; throws std::logic_error for none.
    static const OptionSpec& Of(OptionField field, OptionProgram program);
    // The name and its alias, the shorter first; none for an operand.
    static std::vector<std::string_view> Spellings(const OptionSpec& spec);
    // "--name VALUE", "/p, -p FILE", or an operand's name.
    static std::string Head(const OptionSpec& spec);
    // The help of one option for one program, with its values filled in.
    static std::string Help(const OptionSpec& spec, OptionProgram program);
    // The word of a choice option for a value: "100" for GRAPH_SCALE_100; empty for
    // none.
    static std::string_view ChoiceWord(const OptionSpec& spec, std::int32_t value);
    // "small", "mid" or "large": the word --frame takes for an arena size.
    static std::string_view FrameWord(std::int32_t frameSize);
    // "first" or "reset": the word of a SeedKind.
    static std::string_view SeedingWord(std::int32_t seeding);
    // The option lines of --help for one program: head and help, aligned.
    static std::string HelpText(OptionProgram program);
};

} // namespace pelloria
