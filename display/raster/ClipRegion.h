// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"

#include <span>
#include <vector>

namespace pelloria {

// The union of some rectangles within a bounding rectangle, as rectangles that do
// not overlap, so that a pixel drawn through each of them is drawn once.
class ClipRegion {
public:
    ClipRegion(std::span<const Rect> rects, const Rect& bounds);

    const std::vector<Rect>& Parts() const { return Disjoint; }

private:
    std::vector<Rect> Disjoint;
};

} // namespace pelloria
