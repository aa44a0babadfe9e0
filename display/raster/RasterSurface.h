// SPDX-License-Identifier: MIT
#pragma once

#include "display/ScreenSurface.h"
#include "display/raster/ClipRegion.h"
#include "display/raster/RasterImage.h"

#include <span>

namespace pelloria {

struct GlyphAtlas;
class RasterIcons;

// The drawing surface on a RasterImage, giving the very pixels QtSurface gives on
// an RGB32 QImage: one-pixel lines that leave out their end point, the creature
// pictures with their transparency, and black text in the surface font on an opaque
// white box. Drawing is limited to a clip region, at first the whole image.
// Text is printable ASCII, all the scene painter writes; any other byte takes the
// cell of a space.
class RasterSurface final : public ScreenSurface {
public:
    explicit RasterSurface(RasterImage& image);

    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    // A paint after invalidation, as the window's platform does it: the rectangles
    // become white, the drawing that follows is clipped to their union, and the pen
    // and current position are those of a fresh device context.
    void BeginPaint(std::span<const Rect> invalidated);
    void BeginPaint(const ScreenRegion& region) override { BeginPaint(region.Rects()); }
    // Limits drawing to the union of the rectangles, within the image.
    void SetClip(std::span<const Rect> rects);
    // Makes the rectangles white, the background, whatever the clip.
    void Erase(std::span<const Rect> rects);

    Point CurrentPosition() const override { return Position; }
    const Pen* SelectPen(const Pen* pen) override;
    void MoveTo(std::int32_t x, std::int32_t y) override { Position = {x, y}; }
    void LineTo(std::int32_t x, std::int32_t y) override;
    void DrawIcon(std::int32_t x, std::int32_t y, IconId icon) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;

private:
    void FillClipped(const Rect& area, std::uint32_t colour);

    RasterImage& Target;
    const RasterIcons& Icons;
    const GlyphAtlas& Glyphs;
    ClipRegion Clip;
    Point Position{0, 0};
    const Pen* Selected = nullptr;
    std::uint32_t LineColour = 0;
};

} // namespace pelloria
