// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// Indices re-estimated on growing shares of a design's points, as SVG: one small
// panel per setting, named whole above it, each index a line through its
// estimates with its intervals as whiskers, against the points used (equally
// spaced, as each share doubles the last). All panels share one value axis,
// ticked at round numbers with 0 among them, so that they compare.
class ConvergenceChart {
public:
    // One index of one setting: the text its legend gives, its style's class, and
    // its estimates.
    struct Line {
        std::string Label;
        std::string Type;
        std::vector<ConvergencePoint> Points;
    };
    struct Panel {
        std::string Name;
        std::vector<Line> Lines;
    };

    static std::string Svg(std::string_view label, const std::vector<Panel>& panels);
};

} // namespace pelloria
