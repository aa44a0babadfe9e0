// SPDX-License-Identifier: MIT
#include "base/FieldInteger.h"

#include <limits>

namespace pelloria {

namespace {

// Parses a signed decimal integer in one left-to-right pass that must use up the whole text;
// blanks between the sign and the digits are not skipped, so "- 5" gives no value.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<std::int64_t> ParseFieldInteger(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t Saturated = std::numeric_limits<std::int64_t>::max();
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        const std::int64_t digit = text[i] - '0';
        // Testing before multiplying avoids signed overflow, and once saturated the value stays so
        // whatever digits follow.
        magnitude = magnitude > (Saturated - digit) / 10 ? Saturated : magnitude * 10 + digit;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    if (i != end) {
        return std::nullopt;
    }
    // The magnitude is at most the 64-bit maximum, so negating it cannot overflow.
    return negative ? -magnitude : magnitude;
}

} // namespace pelloria
