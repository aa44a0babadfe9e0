// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SvgCanvas.h"

#include <string>
#include <vector>

namespace pelloria {

// A legend of a chart: each entry a small sample of how it is drawn and its text,
// in rows that wrap within the chart's width.
class ChartLegend {
public:
    enum class Sample { Box, Line };
    struct Entry {
        std::string Label;
        std::string Type;
        Sample Drawn = Sample::Box;
    };

    // The height the entries take from the top of the chart over `width`.
    static double Height(const std::vector<Entry>& entries, double left, double width);
    // Draws the entries from (left, top), wrapping before `left + width`.
    static void Draw(SvgCanvas& canvas, const std::vector<Entry>& entries, double left, double top,
                     double width);
};

} // namespace pelloria
