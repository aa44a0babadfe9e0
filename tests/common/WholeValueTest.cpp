// SPDX-License-Identifier: MIT
#include "base/WholeValue.h"
#include "base/CliError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace pelloria {
namespace {

// JavaScript's numbers are doubles: only those that are exactly a whole number in
// range pass, where a cast would give 0 for NaN, wrap or drop a fraction.
TEST(WholeValue, TakesWholeNumbersInRangeOnly)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const struct {
        double Value;
        std::int64_t Min, Max;
        std::optional<std::int64_t> Taken;
        const char* Message;
    } cases[] = {
        {3, 0, 10, 3, ""},
        {0, 0, 10, 0, ""},
        {-0.0, 0, 10, 0, ""},
        {-5, -5, 5, -5, ""},
        {9007199254740992.0, 0, std::int64_t{1} << 53, std::int64_t{1} << 53, ""},
        {std::nan(""), 0, 10, std::nullopt, "n: NaN is not a whole number from 0 to 10"},
        {Inf, 0, 10, std::nullopt, "n: Infinity is not a whole number from 0 to 10"},
        {-Inf, 0, 10, std::nullopt, "n: -Infinity is not a whole number from 0 to 10"},
        {1.5, 0, 10, std::nullopt, "n: 1.5 is not a whole number from 0 to 10"},
        {11, 0, 10, std::nullopt, "n: 11 is not a whole number from 0 to 10"},
        {-1, 0, 10, std::nullopt, "n: -1 is not a whole number from 0 to 10"},
        // 2^32 + 1 would wrap to 1 as a 32-bit int
        {4294967297.0, -2147483648LL, 2147483647, std::nullopt,
         "n: 4294967297 is not a whole number from -2147483648 to 2147483647"},
        // 2^63 is past every int64, where a cast is undefined
        {9223372036854775808.0, 0, std::numeric_limits<std::int64_t>::max(), std::nullopt,
         "n: 9.223372036854776e+18 is not a whole number from 0 to 9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        if (c.Taken) {
            EXPECT_EQ(WholeValue::Number(c.Value, c.Min, c.Max, "n"), *c.Taken);
            continue;
        }
        try {
            WholeValue::Number(c.Value, c.Min, c.Max, "n");
            ADD_FAILURE() << "taken";
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
}

TEST(WholeValue, RefusesTextWithANul)
{
    EXPECT_EQ(WholeValue::Text("mid", "frame"), "mid");
    EXPECT_EQ(WholeValue::Text("", "frame"), "");
    try {
        WholeValue::Text(std::string("mid\0x\n", 6), "frame");
        ADD_FAILURE() << "taken";
    } catch (const CliError& error) {
        EXPECT_EQ(std::string(error.what()), "frame: 'mid\\x00x\\n' holds a NUL character");
    }
}

} // namespace
} // namespace pelloria
