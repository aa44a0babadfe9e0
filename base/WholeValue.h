// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelloria {

// A value as it crosses into the program from another one (a Python str, the
// page's JavaScript, an address, a command line) is taken whole and in range, or
// refused there with CliError naming `what` on one line. Nothing is cut short or
// wrapped on the way in.
class WholeValue {
public:
    // The text as given; a NUL in it would end it early wherever it went next.
    static std::string Text(std::string_view text, std::string_view what);
    // A JavaScript number that is a whole number from `min` to `max`: NaN, the
    // infinities, fractions and anything beyond the range are refused, where a
    // conversion would give 0, wrap or round.
    static std::int64_t Number(double value, std::int64_t min, std::int64_t max,
                               std::string_view what);
};

} // namespace pelloria
