// SPDX-License-Identifier: MIT
#pragma once

#include "display/raster/RasterImage.h"

#include <string>

namespace pelloria {

// PNG files of raster pictures, through libpng. Lossless: decoding gives the very
// pixels back, whichever the compression.
class PngEncoder {
public:
    enum class Compression {
        // zlib's default level with adaptive row filters: the smallest file.
        Smallest,
        // Runs of equal bytes only, on rows each made the difference to the pixel
        // on its left: several times faster, for many pictures in a row.
        Fast,
    };

    // The PNG bytes of `image`; throws std::runtime_error with libpng's reason.
    static std::string Encode(const RasterImage& image,
                              Compression compression = Compression::Smallest);
    static std::string Encode(const std::uint8_t* rgb, std::int32_t width, std::int32_t height,
                              std::size_t stride, Compression compression = Compression::Smallest);
};

} // namespace pelloria
