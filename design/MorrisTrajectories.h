// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace pelloria {

class DesignRandom;

// Morris's trajectories: each of `trajectories` walks k + 1 points on the grid of
// `levels` levels (an even number) of the unit cube, from a random start, changing one dimension
// per step by delta = levels / (2 (levels - 1)), up or down, in a random order.
class MorrisTrajectories {
public:
    static std::vector<std::vector<double>> Unit(std::int64_t trajectories, std::size_t k,
                                                 std::int32_t levels, DesignRandom& random);
    static double Delta(std::int32_t levels)
    {
        return static_cast<double>(levels) / (2.0 * (levels - 1));
    }
};

} // namespace pelloria
