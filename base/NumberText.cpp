// SPDX-License-Identifier: MIT
#include "base/NumberText.h"

#include <array>
#include <charconv>

namespace pelloria {

// Formats doubles through a stack buffer, building the string up to the end pointer because
// std::to_chars writes no terminating NUL.
std::string NumberText::Shortest(double value)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), written.ptr};
}

std::string NumberText::Significant(double value, int digits)
{
    std::array<char, 32> text{};
    // The general format may switch to an exponent: 1234.5 at 3 digits gives 1.23e+03.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::general, digits);
    return {text.data(), written.ptr};
}

} // namespace pelloria
