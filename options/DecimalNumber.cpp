// SPDX-License-Identifier: MIT
#include "options/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

namespace pelloria {

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits at `at` and past them; `at` moves past them.
std::string_view Digits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

// The most decimal digits an int64 has.
constexpr std::int64_t INT64_DIGITS = 19;

} // namespace

DecimalNumber::Reading DecimalNumber::Read(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        ++at;
    }
    const std::string_view whole = Digits(text, at);
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = Digits(text, at);
    }
    if (whole.empty() && fraction.empty()) {
        return {};
    }
    // The power of ten the digits are scaled by, kept far from overflow: any
    // exponent past a few dozen decides the same as a larger one.
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        const std::string_view power = Digits(text, at);
        if (power.empty()) {
            return {};
        }
        for (const char digit : power) {
            exponent = std::min<std::int64_t>(exponent * 10 + (digit - '0'), 1000000);
        }
        exponent = down ? -exponent : exponent;
    }
    if (at != text.size()) {
        return {};
    }
    std::string digits(whole);
    digits.append(fraction);
    exponent -= static_cast<std::int64_t>(fraction.size());
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return {Kind::Whole, 0};
    }
    if (exponent < 0) {
        // Whole when the digits scaled away are all zeros; the first is not one.
        const auto cut = static_cast<std::size_t>(-exponent);
        if (cut >= digits.size() ||
            digits.find_first_not_of('0', digits.size() - cut) != std::string::npos) {
            return {Kind::Fraction, 0};
        }
        digits.resize(digits.size() - cut);
    } else if (static_cast<std::int64_t>(digits.size()) + exponent > INT64_DIGITS) {
        return {Kind::OutOfRange, 0};
    } else {
        digits.append(static_cast<std::size_t>(exponent), '0');
    }
    if (negative) {
        digits.insert(0, 1, '-');
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return {Kind::OutOfRange, 0};
    }
    return {Kind::Whole, value};
}

} // namespace pelloria
