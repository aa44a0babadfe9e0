// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// A chart's size in pixels: the PNG's size, and the aspect of an SVG or PDF. The
// parsed options hold --plot-size or its default.
struct PlotSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

} // namespace pelloria
