// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"

#include <array>

namespace pelloria {

// The twelve creature pictures as XPM text compiled into the program, for every
// surface to read in its own way.
struct CreaturePicture {
    IconId Id;
    const char* const* Xpm;
};

const std::array<CreaturePicture, 12>& CreaturePictures();

} // namespace pelloria
