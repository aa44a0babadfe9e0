// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"
#include "design/Design.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelloria::test {

inline const IndexRow& Find(const std::vector<IndexRow>& rows, const std::string& metric,
                            const std::string& parameter)
{
    for (const IndexRow& row : rows) {
        if (row.Metric == metric && row.Parameter == parameter) {
            return row;
        }
    }
    throw std::out_of_range("no row " + metric + " " + parameter);
}

// The Ishigami function of a point of the unit cube, at a = 7 and b = 0.1.
inline double Ishigami(const std::vector<double>& u)
{
    constexpr double a = 7;
    constexpr double b = 0.1;
    const auto x = [&](std::size_t i) { return std::numbers::pi * (2 * u[i] - 1); };
    return std::sin(x(0)) + a * std::sin(x(1)) * std::sin(x(1)) +
           b * std::pow(x(2), 4) * std::sin(x(0));
}

// The Ishigami function's indices at a = 7 and b = 0.1, from its variances in
// closed form: S1 = 0.3139, 0.4424, 0; ST = 0.5576, 0.4424, 0.2437; S2 of x1:x3
// 0.2437 and of the other pairs 0.
struct IshigamiTruth {
    std::array<double, 3> S1{};
    std::array<double, 3> ST{};
    double S13 = 0;
    // The function's variance.
    double V = 0;
};
inline IshigamiTruth IshigamiIndices()
{
    const double a = 7;
    const double b = 0.1;
    const double pi4 = std::pow(std::numbers::pi, 4);
    const double pi8 = pi4 * pi4;
    const double v1 = 0.5 * (1 + b * pi4 / 5) * (1 + b * pi4 / 5);
    const double v2 = a * a / 8;
    const double v13 = 8 * b * b * pi8 / 225;
    const double v = v1 + v2 + v13;
    return {{v1 / v, v2 / v, 0}, {(v1 + v13) / v, v2 / v, v13 / v}, v13 / v, v};
}

// Morris trajectories on a grid of `levels` levels: a random start on the levels
// that a step of delta keeps in range, then each input once, in a random order,
// up by delta.
inline Design MorrisDesign(std::size_t k, std::size_t trajectories, std::int32_t levels)
{
    Design design;
    design.Spec.Method = DesignMethod::Morris;
    design.Spec.Levels = levels;
    design.Spec.Seed = 7;
    for (std::size_t i = 0; i < k; ++i) {
        // Appended, not prepended: GCC 12 at -O3 takes "x" + std::string for an
        // overlapping copy (-Wrestrict).
        design.Spec.Vary.push_back({std::string("x").append(std::to_string(i + 1)), 0, 100});
    }
    const double delta = levels / (2.0 * (levels - 1));
    std::mt19937 engine(3);
    for (std::size_t t = 0; t < trajectories; ++t) {
        std::vector<double> point(k);
        for (double& value : point) {
            value =
                static_cast<double>(engine() % static_cast<unsigned>(levels / 2)) / (levels - 1);
        }
        std::vector<std::size_t> order(k);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), engine);
        design.Unit.push_back(point);
        for (const std::size_t i : order) {
            point[i] += delta;
            design.Unit.push_back(point);
        }
    }
    design.Values.assign(design.Unit.size(), std::vector<std::int32_t>(k, 0));
    return design;
}

} // namespace pelloria::test
