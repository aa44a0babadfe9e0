// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"

#include <boost/random/sobol.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelloria::test {

// A Sobol design of k inputs over the unit cube in Saltelli order (A, AB_1..AB_k,
// [BA_1..BA_k], B per base point), from Boost's Sobol points: the first k
// dimensions give A, the next k give B. The first point, all zeros, is skipped.
inline Design SaltelliDesign(std::size_t k, std::size_t bases, bool secondOrder,
                             std::uint64_t seed = 1, std::int32_t bootstrap = 1000)
{
    Design design;
    design.Spec.Method = DesignMethod::Sobol;
    design.Spec.SecondOrder = secondOrder;
    design.Spec.Seed = seed;
    design.Spec.Bootstrap = bootstrap;
    for (std::size_t i = 0; i < k; ++i) {
        // Appended, not prepended: GCC 12 at -O3 takes "x" + std::string for an
        // overlapping copy (-Wrestrict).
        design.Spec.Vary.push_back({std::string("x").append(std::to_string(i + 1)), 0, 100});
    }
    design.Spec.Samples = static_cast<std::int64_t>(bases);
    boost::random::sobol points(2 * k);
    points.discard(2 * k);
    for (std::size_t s = 0; s < bases; ++s) {
        std::vector<double> u(2 * k);
        for (double& value : u) {
            value = std::ldexp(static_cast<double>(points()), -64);
        }
        const std::vector<double> a(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(k));
        const std::vector<double> b(u.begin() + static_cast<std::ptrdiff_t>(k), u.end());
        design.Unit.push_back(a);
        for (std::size_t i = 0; i < k; ++i) {
            std::vector<double> ab = a;
            ab[i] = b[i];
            design.Unit.push_back(ab);
        }
        for (std::size_t i = 0; i < k && secondOrder; ++i) {
            std::vector<double> ba = b;
            ba[i] = a[i];
            design.Unit.push_back(ba);
        }
        design.Unit.push_back(b);
    }
    design.Values.assign(design.Unit.size(), std::vector<std::int32_t>(k, 0));
    return design;
}

// A function of the unit point of every row, as one metric column.
inline std::vector<double> Evaluate(const Design& design,
                                    const std::function<double(const std::vector<double>&)>& f)
{
    std::vector<double> values;
    for (const std::vector<double>& u : design.Unit) {
        values.push_back(f(u));
    }
    return values;
}

} // namespace pelloria::test
