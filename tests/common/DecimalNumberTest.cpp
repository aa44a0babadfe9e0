// SPDX-License-Identifier: MIT
#include "options/DecimalNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pelloria {
namespace {

// Whole numbers in the notations numpy, pandas, R and SALib write them in are
// whole; anything with a nonzero digit past the point is a fraction however small,
// decided from the digits and not from a double.
TEST(DecimalNumber, ReadsWholeNumbersInEveryNotationExactly)
{
    using Kind = DecimalNumber::Kind;
    // As a double this value rounds up to 2^63, the same as 9223372036854775808, so only a reading
    // from the digits can tell Whole from OutOfRange.
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // The negative side reaches one further than the positive one, so a reader that negates a
    // positive result would miss it.
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    // Exponents too long for 64 bits are in the table on purpose: with zero digits the value is
    // still 0, with 1 it is OutOfRange, or a Fraction when the exponent is negative.
    const struct {
        const char* Text;
        Kind Is;
        // Stays 0 for every kind other than Whole.
        std::int64_t Value;
    } cases[] = {
        {"40", Kind::Whole, 40},
        {"40.0", Kind::Whole, 40},
        {"4e1", Kind::Whole, 40},
        {"4E+01", Kind::Whole, 40},
        {"4.000000000000000000e+01", Kind::Whole, 40},
        {"400e-1", Kind::Whole, 40},
        {"+40.", Kind::Whole, 40},
        {".4e2", Kind::Whole, 40},
        {"-3.0", Kind::Whole, -3},
        {"-0", Kind::Whole, 0},
        {"000.000", Kind::Whole, 0},
        {"0e99999999999999999999", Kind::Whole, 0},
        {"9223372036854775807", Kind::Whole, Max},
        {"9.223372036854775807e18", Kind::Whole, Max},
        {"-9223372036854775808", Kind::Whole, Min},
        {"40.5", Kind::Fraction, 0},
        {"40.0000000000000001", Kind::Fraction, 0},
        {"4e-1", Kind::Fraction, 0},
        {"1e-99999999999999999999", Kind::Fraction, 0},
        {"9223372036854775808", Kind::OutOfRange, 0},
        {"1e19", Kind::OutOfRange, 0},
        {"1e99999999999999999999", Kind::OutOfRange, 0},
        {"", Kind::NotANumber, 0},
        {"+", Kind::NotANumber, 0},
        {".", Kind::NotANumber, 0},
        {"e5", Kind::NotANumber, 0},
        {"1e", Kind::NotANumber, 0},
        {"1e+", Kind::NotANumber, 0},
        {"0x10", Kind::NotANumber, 0},
        {"inf", Kind::NotANumber, 0},
        {"nan", Kind::NotANumber, 0},
        {"4 0", Kind::NotANumber, 0},
        {"4.0.0", Kind::NotANumber, 0},
        {"--4", Kind::NotANumber, 0},
    };
    for (const auto& c : cases) {
        // 400e-1 moves the point one place left to 40.0, which is Whole; 4e-1 gives 0.4, a
        // Fraction.
        const DecimalNumber::Reading reading = DecimalNumber::Read(c.Text);
        EXPECT_EQ(reading.Is, c.Is) << c.Text;
        EXPECT_EQ(reading.Value, c.Value) << c.Text;
    }
}

} // namespace
} // namespace pelloria
