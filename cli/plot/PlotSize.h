#pragma once

#include <cstdint>

namespace pelloria {

// A chart's size in pixels: the PNG's size, and the aspect of an SVG or PDF.
struct PlotSize {
    std::int32_t Width = 1200;
    std::int32_t Height = 600;
};

} // namespace pelloria
