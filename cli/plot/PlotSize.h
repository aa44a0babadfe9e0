#pragma once

#include <cstdint>

namespace pelloria {

// A chart's size in pixels: the PNG's size, and the aspect of an SVG or PDF.
struct PlotSize {
    static constexpr std::int32_t MIN_SIDE = 200;
    static constexpr std::int32_t MAX_SIDE = 8000;

    std::int32_t Width = 1200;
    std::int32_t Height = 600;
};

} // namespace pelloria
