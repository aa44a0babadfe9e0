// SPDX-License-Identifier: MIT
#pragma once

#include "modules/png/libpng/PngEncoder.h"

#include <cstddef>
#include <cstdint>

namespace pelloria {

// RGB pixels, three bytes each and `Stride` bytes a row, for the PNG module to
// encode as PngEncoder::Encode does.
struct PngPicture {
    const std::uint8_t* Rgb;
    std::int32_t Width;
    std::int32_t Height;
    std::size_t Stride;
    PngEncoder::Compression Compression;
};

} // namespace pelloria
