// SPDX-License-Identifier: MIT
#include "design/LatinHypercube.h"

#include "design/DesignRandom.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace pelloria {

// Fills the unit cube one column at a time: the stratum numbers are shuffled afresh for each
// column, then each row gets a random place inside the stratum it was dealt. Shuffles and places
// come from the same generator, so the order of the draws is part of the result.
std::vector<std::vector<double>> LatinHypercube::Unit(std::int64_t rows, std::size_t columns,
                                                      DesignRandom& random)
{
    const auto count = static_cast<std::size_t>(rows);
    std::vector<std::vector<double>> unit(count, std::vector<double>(columns));
    std::vector<std::size_t> strata(count);
    for (std::size_t c = 0; c < columns; ++c) {
        std::iota(strata.begin(), strata.end(), std::size_t{0});
        // Fisher-Yates with the design's own draws.
        for (std::size_t i = count; i > 1; --i) {
            std::swap(strata[i - 1], strata[random.Below(i)]);
        }
        for (std::size_t r = 0; r < count; ++r) {
            // With 4 rows, stratum 2 and a draw of 0.5 give (2 + 0.5) / 4 = 0.625, inside [0.5,
            // 0.75).
            const double u =
                (static_cast<double>(strata[r]) + random.Unit()) / static_cast<double>(count);
            // Kept inside its stratum should the division round up.
            unit[r][c] = std::min(
                u, std::nextafter(static_cast<double>(strata[r] + 1) / static_cast<double>(count),
                                  0.0));
        }
    }
    return unit;
}

} // namespace pelloria
