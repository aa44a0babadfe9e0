// SPDX-License-Identifier: MIT
#pragma once

#include "display/DrawingSurface.h"

#include <array>
#include <cstdint>

namespace pelloria {

// A creature's picture is a square of this side, its top-left corner at the
// creature's position.
constexpr std::int32_t CREATURE_PICTURE_SIDE = 32;

// The twelve creature pictures as XPM text compiled into the program, for every
// surface to read in its own way.
struct CreaturePicture {
    IconId Id;
    const char* const* Xpm;
};

const std::array<CreaturePicture, 12>& CreaturePictures();

} // namespace pelloria
