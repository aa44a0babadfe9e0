// SPDX-License-Identifier: MIT
#pragma once

#include "display/raster/RasterImage.h"
#include "modules/png/PngPicture.h"

#include <string>

namespace pelloria {

// PNG files of raster pictures, through libpng. Lossless: decoding gives the very
// pixels back, whichever the compression.
class PngEncoder {
public:
    // The PNG module's picture names the compression, so that the runner needs
    // nothing of this header.
    using Compression = PngCompression;

    // The PNG bytes of `image`; throws std::runtime_error with libpng's reason.
    static std::string Encode(const RasterImage& image,
                              Compression compression = Compression::Smallest);
    static std::string Encode(const std::uint8_t* rgb, std::int32_t width, std::int32_t height,
                              std::size_t stride, Compression compression = Compression::Smallest);
};

} // namespace pelloria
