// SPDX-License-Identifier: MIT
#include "base/WholeValue.h"

#include "base/CliError.h"
#include "base/Joined.h"
#include "base/Printable.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace pelloria {

namespace {

// As JavaScript writes the number, near enough for a message.
std::string Written(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.16g", value);
    return text.data();
}

} // namespace

std::string WholeValue::Text(std::string_view text, std::string_view what)
{
    if (text.find('\0') != std::string_view::npos) {
        throw CliError(Joined({what, ": '", Printable(text), "' holds a NUL character"}));
    }
    return std::string(text);
}

std::int64_t WholeValue::Number(double value, std::int64_t min, std::int64_t max,
                                std::string_view what)
{
    // A bound beyond 2^53 rounds as a double; 2^63 and past is refused outright,
    // so that the cast is defined, and the exact bounds are checked after it.
    constexpr double Past = 9223372036854775808.0;
    if (!std::isfinite(value) || value != std::trunc(value) || value >= Past || value < -Past ||
        static_cast<std::int64_t>(value) < min || static_cast<std::int64_t>(value) > max) {
        throw CliError(Joined({what, ": ", Written(value), " is not a whole number from ",
                               std::to_string(min), " to ", std::to_string(max)}));
    }
    return static_cast<std::int64_t>(value);
}

} // namespace pelloria
