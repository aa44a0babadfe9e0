// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelloria {

// Morris's mu* against sigma as SVG: each setting a point named whole beside it
// (moved off its neighbours' names, with a line back to its point), mu*'s interval
// as a whisker where it has one, and the mu* of no effect as a line marked
// "noise". Both axes start at 0 and are ticked at round numbers.
class MorrisChart {
public:
    struct Point {
        std::string Name;
        double MuStar = 0;
        double Sigma = 0;
        std::optional<double> Conf;
    };

    static std::string Svg(std::string_view label, const std::vector<Point>& points,
                           std::optional<double> noise);
};

} // namespace pelloria
