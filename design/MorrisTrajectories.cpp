// SPDX-License-Identifier: MIT
#include "design/MorrisTrajectories.h"

#include "design/DesignRandom.h"

#include <numeric>
#include <utility>

namespace pelloria {

std::vector<std::vector<double>> MorrisTrajectories::Unit(std::int64_t trajectories, std::size_t k,
                                                          std::int32_t levels, DesignRandom& random)
{
    // With an even number of levels delta is levels / 2 grid steps, so a start on
    // one of the lowest levels / 2 levels leaves room for a step up.
    const auto starts = static_cast<std::uint64_t>(levels / 2);
    const double gridStep = 1.0 / (levels - 1);
    const double delta = Delta(levels);

    std::vector<std::vector<double>> unit;
    unit.reserve(static_cast<std::size_t>(trajectories) * (k + 1));
    std::vector<std::size_t> order(k);
    for (std::int64_t t = 0; t < trajectories; ++t) {
        std::vector<double> low(k);
        std::vector<bool> up(k);
        for (std::size_t i = 0; i < k; ++i) {
            low[i] = static_cast<double>(random.Below(starts)) * gridStep;
            up[i] = random.Below(2) == 0;
        }
        std::iota(order.begin(), order.end(), std::size_t{0});
        for (std::size_t i = k; i > 1; --i) {
            std::swap(order[i - 1], order[random.Below(i)]);
        }
        std::vector<double> point(k);
        for (std::size_t i = 0; i < k; ++i) {
            point[i] = up[i] ? low[i] : low[i] + delta;
        }
        unit.push_back(point);
        for (const std::size_t i : order) {
            point[i] = up[i] ? low[i] + delta : low[i];
            unit.push_back(point);
        }
    }
    return unit;
}

} // namespace pelloria
