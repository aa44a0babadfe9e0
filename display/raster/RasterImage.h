// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelloria {

// A picture of whole pixels, three bytes each, red, green and blue, rows packed top
// to bottom: the layout PNG writers take as RGB and numpy as (height, width, 3).
class RasterImage {
public:
    // Colours are 0xRRGGBB.
    static constexpr std::uint32_t White = 0xffffff;

    // A white picture.
    RasterImage(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return W; }
    std::int32_t Height() const { return H; }
    Rect Bounds() const { return {0, 0, W, H}; }
    std::size_t Stride() const { return static_cast<std::size_t>(W) * 3; }
    const std::uint8_t* Data() const { return Bytes.data(); }
    std::uint8_t* Row(std::int32_t y)
    {
        return Bytes.data() + static_cast<std::size_t>(y) * Stride();
    }
    const std::uint8_t* Row(std::int32_t y) const
    {
        return Bytes.data() + static_cast<std::size_t>(y) * Stride();
    }

    // The pixel at (x, y), which must lie in the picture.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
    // Fills the part of `area` that lies in the picture.
    void Fill(const Rect& area, std::uint32_t colour);

private:
    std::int32_t W;
    std::int32_t H;
    std::vector<std::uint8_t> Bytes;
};

} // namespace pelloria
