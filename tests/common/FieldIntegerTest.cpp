// SPDX-License-Identifier: MIT
#include "base/FieldInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelloria {
namespace {

// The settings dialog hands over its fields' text as UTF-8.
TEST(FieldInteger, ReadsBlanksSignAndDecimalDigitsOnly)
{
    // Text too large for 64 bits is held at this limit instead of being rejected. The negative
    // side stops at -Max, one above the smallest 64-bit value.
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::string Text;
        // nullopt means the text is no number, which keeps it apart from a field that holds 0.
        std::optional<std::int64_t> Value;
    } cases[] = {
        {"7", 7},
        {" 7 ", 7},
        {" \t7 \t", 7},
        {"\t 7\t ", 7},
        {"007", 7},
        {"-3", -3},
        {"+5", 5},
        {"+12", 12},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"99999999999999999999999", Max},
        {"-99999999999999999999999", -Max},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"- 3", std::nullopt},
        {"+-3", std::nullopt},
        {"3.0", std::nullopt},
        {"1\n", std::nullopt},
        {"\n7", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        // A full-width seven, and an ideographic space before a seven.
        {"\xef\xbc\x97", std::nullopt},
        {"\xe3\x80\x80"
         "7",
         std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFieldInteger(c.Text), c.Value) << "'" << c.Text << "'";
    }
}

// Each number is chosen for what cutting it off would give: 4294967297 is 2^32 + 1 and would
// become 1 in 32 bits, 18446744073709551621 is 2^64 + 5 and would become 5 in 64 bits, and
// -4294967295 would become 1.
TEST(FieldInteger, NumbersBeyond32BitsStayBeyondEveryRange)
{
    // None of these may wrap into a small value that a range would accept.
    const std::pair<const char*, bool> cases[] = {
        {"99999999999", true},
        {"4294967296", true},
        {"4294967297", true},
        {"18446744073709551621", true},
        {"99999999999999999999999999999999", true},
        {"-99999999999", false},
        {"-4294967295", false},
        {"-18446744073709551615", false},
    };
    for (const auto& [text, positive] : cases) {
        const auto value = ParseFieldInteger(text);
        // Too large is still a number, so a missing value here would be wrong as well.
        ASSERT_TRUE(value.has_value()) << text;
        if (positive) {
            // The bounds are strict: a value equal to the 32-bit limit could still lie inside a
            // range.
            EXPECT_GT(*value, std::numeric_limits<std::int32_t>::max()) << text;
        } else {
            EXPECT_LT(*value, std::numeric_limits<std::int32_t>::min()) << text;
        }
    }
}

} // namespace
} // namespace pelloria
