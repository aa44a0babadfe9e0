// SPDX-License-Identifier: MIT
#pragma once

#include "RasterImage.h"

#include <string>

namespace pelloria {

// PNG files of raster pictures, through libpng. Lossless: decoding gives the very
// pixels back.
class PngEncoder {
public:
    // The PNG bytes of `image`; throws std::runtime_error with libpng's reason.
    static std::string Encode(const RasterImage& image);
    static std::string Encode(const std::uint8_t* rgb, std::int32_t width, std::int32_t height,
                              std::size_t stride);
};

} // namespace pelloria
