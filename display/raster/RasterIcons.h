// SPDX-License-Identifier: MIT
#pragma once

#include "display/CreaturePictures.h"
#include "display/DrawingSurface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pelloria {

// The twelve creature pictures as pixels, read from their XPM text once. A picture
// pixel is either opaque or fully transparent, so drawing one is a copy of its
// opaque runs.
class RasterIcons {
public:
    static constexpr std::int32_t Size = CREATURE_PICTURE_SIDE;

    // A stretch of opaque pixels of one row, columns [Begin, End).
    struct Run {
        std::int32_t Row;
        std::int32_t Begin;
        std::int32_t End;
    };

    struct Picture {
        IconId Id;
        // RGB bytes, row after row; transparent pixels are 0.
        std::array<std::uint8_t, Size * Size * 3> Pixels;
        // Row by row, left to right.
        std::vector<Run> Opaque;
    };

    // The pictures, built on first use.
    static const RasterIcons& Instance();

    // nullptr for any number other than the twelve creature pictures.
    const Picture* Find(IconId id) const;

private:
    RasterIcons();

    std::vector<Picture> Pictures;
};

} // namespace pelloria
