// SPDX-License-Identifier: MIT
#include "display/raster/RasterImage.h"

#include <algorithm>
#include <stdexcept>

namespace pelloria {

// Stores a picture as one block of RGB bytes, created white, and reads or fills it by pixel
// coordinates. Fill clips its area to the picture, whereas Pixel and Row go straight to the
// computed address, so their callers must keep within range.
RasterImage::RasterImage(std::int32_t width, std::int32_t height)
    : W(width), H(height),
      Bytes(width > 0 && height > 0
                ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3
                : 0,
            std::uint8_t{255})
{
    // The byte count above is zero for a bad size, so a negative width is never turned into a huge
    // allocation before this throws.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a raster image needs a positive width and height");
    }
}

std::uint32_t RasterImage::Pixel(std::int32_t x, std::int32_t y) const
{
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

void RasterImage::Fill(const Rect& area, std::uint32_t colour)
{
    const std::int32_t left = std::max(area.Left, 0);
    const std::int32_t right = std::min(area.Right, W);
    const std::int32_t top = std::max(area.Top, 0);
    const std::int32_t bottom = std::min(area.Bottom, H);
    // Areas that are empty, inverted or wholly outside end here, before the width is converted to
    // an unsigned length.
    if (left >= right || top >= bottom) {
        return;
    }
    const auto red = static_cast<std::uint8_t>(colour >> 16);
    const auto green = static_cast<std::uint8_t>(colour >> 8);
    const auto blue = static_cast<std::uint8_t>(colour);
    // Only the top row is written pixel by pixel; the rows below are copied from it. Filling
    // columns -2 to 3 clips to 0 to 3, a length of 9 bytes.
    std::uint8_t* first = Row(top) + static_cast<std::size_t>(left) * 3;
    const std::size_t length = static_cast<std::size_t>(right - left) * 3;
    for (std::size_t i = 0; i < length; i += 3) {
        first[i] = red;
        first[i + 1] = green;
        first[i + 2] = blue;
    }
    for (std::int32_t y = top + 1; y < bottom; ++y) {
        std::copy_n(first, length, Row(y) + static_cast<std::size_t>(left) * 3);
    }
}

} // namespace pelloria
