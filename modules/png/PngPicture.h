// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelloria {

enum class PngCompression {
    // zlib's default level with adaptive row filters: the smallest file.
    Smallest,
    // Runs of equal bytes only, on rows each made the difference to the pixel
    // on its left: several times faster, for many pictures in a row.
    Fast,
};

// RGB pixels, three bytes each and `Stride` bytes a row, for the PNG module to
// encode as PngEncoder::Encode does.
struct PngPicture {
    const std::uint8_t* Rgb;
    std::int32_t Width;
    std::int32_t Height;
    std::size_t Stride;
    PngCompression Compression;
};

} // namespace pelloria
