// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The synopses of a program, built from the option table: one form for each way
// of calling it, listing the options of that form in table order.
class OptionSynopsis {
public:
    // A piece of a synopsis: typed as it stands, a value to replace, or punctuation.
    struct Piece {
        enum Kind { Literal, Variable, Punctuation };
        std::string Text;
        Kind Look;
    };
    // One option with its value, bracketed when it may be left out.
    using Unit = std::vector<Piece>;
    using Form = std::vector<Unit>;

    static std::vector<Form> Forms(OptionProgram program);
    // A value name's words as values, its brackets and spaces as punctuation.
    static Unit ValueWords(std::string_view valueName);
    // "Usage: NAME ..." and a line for each further form, wrapped to 80 columns.
    static std::string Usage(OptionProgram program, std::string_view programName);
    static std::string Plain(const Unit& unit);
};

} // namespace pelloria
