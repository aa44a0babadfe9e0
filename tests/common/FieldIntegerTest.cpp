// SPDX-License-Identifier: MIT
#include "FieldInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelloria {
namespace {

TEST(FieldInteger, ReadsWhatTheSettingsDialogAccepts)
{
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::string Text;
        std::optional<std::int64_t> Value;
    } cases[] = {
        {"7", 7},
        {" \t7 \t", 7},
        {"007", 7},
        {"-3", -3},
        {"+5", 5},
        {"99999999999999999999999", Max},
        {"-99999999999999999999999", -Max},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1\n", std::nullopt},
        {"0x10", std::nullopt},
        {"\xef\xbc\x97", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFieldInteger(c.Text), c.Value) << "'" << c.Text << "'";
    }
}

} // namespace
} // namespace pelloria
