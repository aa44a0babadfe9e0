// SPDX-License-Identifier: MIT
#pragma once

#include "model/Point.h"

#include <cstdint>
#include <string_view>

namespace pelloria {

// A solid pen one pixel wide.
struct Pen {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Creature and legend pictures, by resource number.
using IconId = std::int32_t;

// The six drawing operations the scene painter needs, nothing more. Adapters draw
// on a widget, an image or a printer; others record the calls or ignore them.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual Point CurrentPosition() const = 0;
    // Makes `pen` the one that draws lines and returns the one selected before.
    // nullptr stands for the surface's own initial pen.
    virtual const Pen* SelectPen(const Pen* pen) = 0;
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // From the current position to (x, y), the end point itself not drawn; (x, y)
    // becomes the current position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // The full 32 x 32 picture with its top-left corner at (x, y); transparent
    // pixels leave the surface as it was.
    virtual void DrawIcon(std::int32_t x, std::int32_t y, IconId icon) = 0;
    // One line of text whose first character cell has its top-left corner at
    // (x, y), in the surface's own font and colours.
    virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;

    // True for a surface that shows nothing at all: the painter then does only
    // what a paint does to the world, which is far cheaper than drawing into
    // nothing.
    virtual bool DrawsNothing() const { return false; }
};

} // namespace pelloria
