// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "model/SettingSpec.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace pelloria {

// The values one varied setting takes over its range: every whole number from Lo
// to Hi, or for a setting that takes only multiples, its multiples there. Maps a
// point u of the unit interval onto them.
class VariedScale {
public:
    VariedScale(const SettingSpec& setting, const VariedSetting& range);

    // The number of values; 0 when the range holds none.
    std::int64_t Count() const { return Values; }
    // Cuts the unit interval into Count() equal cells, one per value:
    // first + multiple * min(Count() - 1, floor(u * Count())). Latin hypercube and Sobol.
    std::int32_t Cell(double u) const;
    // The part of the unit interval that Cell maps onto the values from lo to hi,
    // two of the scale's values: [a, b).
    std::pair<double, double> CellsOf(std::int32_t lo, std::int32_t hi) const;
    // The nearest value, ends included: first + multiple * round(u * (Count() - 1)). Morris.
    std::int32_t Nearest(double u) const;
    // The value nearest `value` itself, not a point of the unit interval; none when
    // that lies outside the range. ABC-SMC's perturbed particles.
    std::optional<std::int32_t> Rounded(double value) const;

private:
    std::int64_t First = 0;
    std::int64_t Multiple = 1;
    std::int64_t Values = 0;
};

} // namespace pelloria
