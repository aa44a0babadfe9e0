// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"

#include <vector>

namespace pelloria {

// A set of pixels kept as rectangles that never overlap, so that a paint clipped
// to it draws each pixel at most once. Rectangles have right and bottom exclusive.
class ScreenRegion {
public:
    ScreenRegion() = default;
    explicit ScreenRegion(const Rect& r) { Add(r); }

    void Add(const Rect& r);
    void Subtract(const Rect& r);
    void Clear() { Parts.clear(); }

    bool IsEmpty() const { return Parts.empty(); }
    bool Contains(std::int32_t x, std::int32_t y) const;
    const std::vector<Rect>& Rects() const { return Parts; }

private:
    std::vector<Rect> Parts;
};

} // namespace pelloria
