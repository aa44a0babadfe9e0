// SPDX-License-Identifier: MIT
#include "DialogInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelloria {
namespace {

// Spaces and tabs are allowed only around the number, and a single sign must touch the first
// digit. A newline, the full-width seven and the ideographic space U+3000 in the last row are all
// refused, so neither Unicode digits nor Unicode blanks count.
TEST(DialogIntegerTest, ReadsBlanksSignAndDecimalDigitsOnly)
{
    struct Case {
        const char16_t* Text;
        std::optional<std::int64_t> Value;
    };
    const Case cases[] = {
        {u"7", 7},
        {u" 7 ", 7},
        {u"\t 7\t ", 7},
        {u"007", 7},
        {u"-3", -3},
        {u"+12", 12},
        {u"-0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483648LL},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"12abc", std::nullopt},
        {u"1 2", std::nullopt},
        {u"- 3", std::nullopt},
        {u"+-3", std::nullopt},
        {u"-", std::nullopt},
        {u"3.0", std::nullopt},
        {u"0x10", std::nullopt},
        {u"1e3", std::nullopt},
        {u"\n7", std::nullopt},
        {u"７", std::nullopt},
        {u"\u30007", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(ParseDialogInteger(text), c.Value) << text.toStdString();
    }
}

TEST(DialogIntegerTest, NumbersBeyond32BitsStayBeyondEveryRange)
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
        const auto value = ParseDialogInteger(QString::fromLatin1(text));
        // A number too large to hold is still a number: the parser must return a value, not
        // nullopt.
        ASSERT_TRUE(value.has_value()) << text;
        if (positive) {
            EXPECT_GT(*value, std::numeric_limits<std::int32_t>::max()) << text;
        } else {
            EXPECT_LT(*value, std::numeric_limits<std::int32_t>::min()) << text;
        }
    }
}

} // namespace
} // namespace pelloria
