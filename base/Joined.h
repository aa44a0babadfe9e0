// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelloria {

// Text built by appending its parts. GCC 12 at -O3 wrongly warns (-Wrestrict) about
// a literal put before a temporary string, as in "literal" + std::string; appending
// says the same without the warning.
inline std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

} // namespace pelloria
