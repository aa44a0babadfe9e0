// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"

#include <cstdint>

namespace pelloria {

struct PictureSize {
    std::int32_t Width;
    std::int32_t Height;
};

// The window's picture of an arena size: everything the painter draws, and even
// in both directions, as movies need.
constexpr PictureSize PictureSizeFor(std::int32_t frameSize)
{
    return frameSize == FRAME_LARGE ? PictureSize{920, 690} : PictureSize{650, 500};
}

} // namespace pelloria
