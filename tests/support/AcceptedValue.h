// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <string>

namespace pelloria::test {

// A value that an option's row accepts, for tests that give every option of the
// table. A file's ending is one that every output takes at parsing, or the first
// that a picture output takes.
inline std::string AcceptedValue(const OptionSpec& spec)
{
    switch (spec.Value) {
    case OptionValue::Number:
        return std::to_string(spec.Min);
    case OptionValue::Choice:
        return std::string(spec.Choices.front().Word);
    case OptionValue::Setting:
        return spec.Name == "--vary" ? "pbowl-limit=20:60" : "pbowl-limit=60";
    case OptionValue::File:
        return spec.Endings.empty() ? "out.gif" : "out" + std::string(spec.Endings.front());
    case OptionValue::Directory:
        return "out";
    case OptionValue::Text:
        if (!spec.DefaultText.empty()) {
            return std::string(spec.DefaultText);
        }
        if (spec.Name == "--find") {
            return "coexist";
        }
        if (spec.Name == "--metrics") {
            return "all";
        }
        if (spec.Name == "--target") {
            return "pbowls_mean";
        }
        if (spec.Name == "--accept") {
            return "0.5";
        }
        return spec.Name == "--shard" ? "0/1" : "lhs";
    case OptionValue::None:
    case OptionValue::Operands:
        break;
    }
    return {};
}

} // namespace pelloria::test
