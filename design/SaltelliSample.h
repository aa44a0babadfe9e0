// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace pelloria {

// Saltelli's sample for Sobol indices of k dimensions from `base` (a power of two)
// quasi-random points of Boost.Random's Sobol sequence in 2k dimensions, its
// points base ... 2 base - 1: the first k dimensions give A,
// the next k give B. For each base point the rows are A, AB_1 ... AB_k, then with
// `secondOrder` BA_1 ... BA_k, then B; AB_i is A with column i taken from B, BA_i
// is B with column i taken from A.
class SaltelliSample {
public:
    static std::vector<std::vector<double>> Unit(std::int64_t base, std::size_t k,
                                                 bool secondOrder);
    // The rows of one base point: k + 2, or 2k + 2 with the second order.
    static std::size_t RowsPerPoint(std::size_t k, bool secondOrder)
    {
        return secondOrder ? 2 * k + 2 : k + 2;
    }
};

} // namespace pelloria
