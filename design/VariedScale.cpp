// SPDX-License-Identifier: MIT
#include "design/VariedScale.h"

#include <algorithm>
#include <cmath>

namespace pelloria {

// Reduces a range to an evenly spaced grid of a first multiple, a spacing and a count, from which
// the other methods work. Cell and Nearest need a count of at least 1, since std::clamp requires
// its bounds in order.
VariedScale::VariedScale(const SettingSpec& setting, const VariedSetting& range)
    : Multiple(setting.Multiple)
{
    const std::int64_t lo = range.Lo;
    const std::int64_t hi = range.Hi;
    // The first and last multiples inside the range; the ranges are not negative.
    First = (lo + Multiple - 1) / Multiple * Multiple;
    const std::int64_t last = hi / Multiple * Multiple;
    // Multiples of 5 from 7 to 23 give First 10, last 20 and 3 values; from 11 to 14, First 15
    // passes last 10, so none.
    Values = last < First ? 0 : (last - First) / Multiple + 1;
}

std::int32_t VariedScale::Cell(double u) const
{
    const auto cell = static_cast<std::int64_t>(std::floor(u * static_cast<double>(Values)));
    // At u = 1 the floor gives Values, one past the last cell; the clamp brings it back.
    return static_cast<std::int32_t>(First +
                                     Multiple * std::clamp<std::int64_t>(cell, 0, Values - 1));
}

std::pair<double, double> VariedScale::CellsOf(std::int32_t lo, std::int32_t hi) const
{
    const auto count = static_cast<double>(Values);
    return {static_cast<double>((lo - First) / Multiple) / count,
            static_cast<double>((hi - First) / Multiple + 1) / count};
}

std::int32_t VariedScale::Nearest(double u) const
{
    // The end values get half-width shares: with 3 values, u below 0.25 gives the first.
    const auto step = static_cast<std::int64_t>(std::round(u * static_cast<double>(Values - 1)));
    return static_cast<std::int32_t>(First +
                                     Multiple * std::clamp<std::int64_t>(step, 0, Values - 1));
}

std::optional<std::int32_t> VariedScale::Rounded(double value) const
{
    const double step =
        std::round((value - static_cast<double>(First)) / static_cast<double>(Multiple));
    // The negated test also turns away NaN before the integer cast, and everything when Values is
    // 0.
    if (!(step >= 0 && step <= static_cast<double>(Values - 1))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(First + Multiple * static_cast<std::int64_t>(step));
}

} // namespace pelloria
