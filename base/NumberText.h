// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// A double as text, whatever the locale (std::to_chars).
class NumberText {
public:
    // The shortest text that reads back as the same double.
    static std::string Shortest(double value);
    // At most `digits` significant digits, for reading.
    static std::string Significant(double value, int digits);
};

} // namespace pelloria
