// SPDX-License-Identifier: MIT
#include "design/SaltelliSample.h"

#include <boost/random/sobol.hpp>

#include <algorithm>

namespace pelloria {

std::vector<std::vector<double>> SaltelliSample::Unit(std::int64_t base, std::size_t k,
                                                      bool secondOrder)
{
    boost::random::sobol sequence(2 * k);
    // The base points are the sequence's points N ... 2N - 1, as Saltelli's sample
    // customarily skips the first N: those N points hold one point in each of N
    // equal slices of every dimension. Boost's sequence starts at point 1.
    sequence.discard(static_cast<std::uintmax_t>(base - 1) * 2 * k);
    std::vector<std::vector<double>> unit;
    unit.reserve(static_cast<std::size_t>(base) * RowsPerPoint(k, secondOrder));
    std::vector<double> point(2 * k);
    for (std::int64_t n = 0; n < base; ++n) {
        for (double& coordinate : point) {
            // The sequence's 64-bit integers onto [0, 1).
            coordinate = std::min(static_cast<double>(sequence()) * 0x1.0p-64, 1.0 - 0x1.0p-53);
        }
        const std::vector<double> a(point.begin(), point.begin() + static_cast<std::ptrdiff_t>(k));
        const std::vector<double> b(point.begin() + static_cast<std::ptrdiff_t>(k), point.end());
        unit.push_back(a);
        for (std::size_t i = 0; i < k; ++i) {
            unit.push_back(a);
            unit.back()[i] = b[i];
        }
        if (secondOrder) {
            for (std::size_t i = 0; i < k; ++i) {
                unit.push_back(b);
                unit.back()[i] = a[i];
            }
        }
        unit.push_back(b);
    }
    return unit;
}

} // namespace pelloria
