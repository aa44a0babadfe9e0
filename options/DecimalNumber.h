// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace pelloria {

// A number as data tools write a whole one: 40, 40.0, 4e1, 4.000000000000000000e+01,
// with a sign or without. Read from its digits exactly, not through a double, so
// that 40.0000000000000001 is a fraction and not the 40 a double rounds it to.
class DecimalNumber {
public:
    enum class Kind {
        Whole,      // Value holds it
        Fraction,   // a number, but not a whole one
        OutOfRange, // a whole number beyond 64 bits
        NotANumber, // not decimal notation: empty, hexadecimal, inf, nan, ...
    };
    struct Reading {
        Kind Is = Kind::NotANumber;
        std::int64_t Value = 0;
    };

    static Reading Read(std::string_view text);
};

} // namespace pelloria
