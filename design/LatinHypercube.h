// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace pelloria {

class DesignRandom;

// A Latin hypercube of `rows` points in `columns` dimensions: each dimension is
// cut into `rows` equal strata and each stratum holds exactly one point, at a
// random place inside it.
class LatinHypercube {
public:
    static std::vector<std::vector<double>> Unit(std::int64_t rows, std::size_t columns,
                                                 DesignRandom& random);
};

} // namespace pelloria
