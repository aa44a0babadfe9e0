// SPDX-License-Identifier: MIT
#include "display/raster/RasterSurface.h"

#include "display/LineWalk.h"
#include "display/raster/GlyphAtlas.h"
#include "display/raster/RasterIcons.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace pelloria {

namespace {

// Draws lines, icons and text into a RasterImage, limited to the disjoint rectangles of the clip
// region. Each drawing call loops over those parts and cuts its shape to them, so no shape has to
// fit the image. ClipRegion is built within the image's bounds, which is what lets the icon and
// text loops write through unchecked row pointers. The pen colour and current position carry over
// between calls until SelectPen, MoveTo, LineTo or BeginPaint changes them.
constexpr std::uint32_t Black = 0x000000;

std::uint32_t ColourOf(const Pen* pen)
{
    return pen == nullptr
               ? Black
               : std::uint32_t{pen->Red} << 16 | std::uint32_t{pen->Green} << 8 | pen->Blue;
}

// Brings a 64-bit coordinate back into Rect's range; one past the limit sticks at the limit
// instead of wrapping to the other side.
std::int32_t Clamped(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void Put(std::uint8_t* pixel, std::uint32_t colour)
{
    pixel[0] = static_cast<std::uint8_t>(colour >> 16);
    pixel[1] = static_cast<std::uint8_t>(colour >> 8);
    pixel[2] = static_cast<std::uint8_t>(colour);
}

} // namespace

RasterSurface::RasterSurface(RasterImage& image)
    : Target(image), Icons(RasterIcons::Instance()), Glyphs(SurfaceGlyphs()),
      Clip(std::span<const Rect>(), image.Bounds()), LineColour(ColourOf(nullptr))
{
    // The span only refers to its rectangle, so the bounds need a named variable that outlives the
    // call.
    const Rect whole = image.Bounds();
    SetClip(std::span<const Rect>(&whole, 1));
}

void RasterSurface::BeginPaint(std::span<const Rect> invalidated)
{
    // Erase ignores the clip, so areas outside the previous paint's region turn white too.
    Erase(invalidated);
    SetClip(invalidated);
    Position = {0, 0};
    SelectPen(nullptr);
}

void RasterSurface::SetClip(std::span<const Rect> rects)
{
    Clip = ClipRegion(rects, Target.Bounds());
}

void RasterSurface::Erase(std::span<const Rect> rects)
{
    for (const Rect& r : rects) {
        Target.Fill(r, RasterImage::White);
    }
}

const Pen* RasterSurface::SelectPen(const Pen* pen)
{
    // The old pen is returned so that the caller can select it again afterwards. The colour is
    // worked out now, and lines use this stored value rather than reading the pen again.
    const Pen* previous = Selected;
    Selected = pen;
    LineColour = ColourOf(pen);
    return previous;
}

void RasterSurface::FillClipped(const Rect& area, std::uint32_t colour)
{
    for (const Rect& part : Clip.Parts()) {
        // Where the area misses a part, the intersection comes out inverted and Fill ignores it.
        Target.Fill({std::max(area.Left, part.Left), std::max(area.Top, part.Top),
                     std::min(area.Right, part.Right), std::min(area.Bottom, part.Bottom)},
                    colour);
    }
}

void RasterSurface::LineTo(std::int32_t x, std::int32_t y)
{
    const Point from = Position;
    // The position moves even when the clip hides the whole line, so a following LineTo starts
    // from the right point.
    Position = {x, y};
    for (const Rect& part : Clip.Parts()) {
        // Each part gets the same unclipped end points. Fill clips only to the image, so keeping
        // the pieces inside the part is left to WalkLine.
        WalkLine(from, Position, part,
                 [&](std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
                     Target.Fill({left, top, left + width, top + height}, LineColour);
                 });
    }
}

void RasterSurface::DrawIcon(std::int32_t x, std::int32_t y, IconId icon)
{
    const RasterIcons::Picture* picture = Icons.Find(icon);
    if (picture == nullptr) {
        return;
    }
    // In 64 bits, adding the icon's size to a coordinate near the 32-bit limit cannot overflow.
    const std::int64_t left = x;
    const std::int64_t top = y;
    for (const Rect& part : Clip.Parts()) {
        if (left >= part.Right || left + RasterIcons::Size <= part.Left || top >= part.Bottom ||
            top + RasterIcons::Size <= part.Top) {
            continue;
        }
        for (const RasterIcons::Run& run : picture->Opaque) {
            const std::int64_t row = top + run.Row;
            if (row < part.Top || row >= part.Bottom) {
                continue;
            }
            const std::int64_t begin = std::max<std::int64_t>(left + run.Begin, part.Left);
            const std::int64_t end = std::min<std::int64_t>(left + run.End, part.Right);
            if (begin >= end) {
                continue;
            }
            // The source column is counted from the icon's own left edge. With the icon at x = -5,
            // a run of columns [2, 10) and a part starting at 0, begin is 0 and end is 5, so 15
            // bytes are copied from source column 5.
            const std::size_t source =
                static_cast<std::size_t>(run.Row * RasterIcons::Size + (begin - left)) * 3;
            std::memcpy(Target.Row(static_cast<std::int32_t>(row)) + begin * 3,
                        picture->Pixels.data() + source, static_cast<std::size_t>(end - begin) * 3);
        }
    }
}

// The box first, then the ink of every character on it, as QPainter draws text in
// opaque mode.
void RasterSurface::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    // The atlas begins at the space, so this lookup finds a glyph to stand in for characters
    // outside its range.
    const GlyphAtlas::Glyph& space = *Glyphs.Find(' ');
    const auto glyphOf = [&](char c) -> const GlyphAtlas::Glyph& {
        const GlyphAtlas::Glyph* glyph = Glyphs.Find(c);
        return glyph != nullptr ? *glyph : space;
    };
    std::int64_t width = 0;
    for (const char c : text) {
        width += glyphOf(c).Advance;
    }
    // Empty text draws neither box nor ink.
    if (width == 0) {
        return;
    }
    const std::int64_t boxTop = std::int64_t{y} + Glyphs.BoxTop;
    // The box for the whole text precedes all ink, so ink that overhangs its cell is not wiped out
    // by a neighbour's background. Two advances of 7 from x = 10 give a box from 10 to 24.
    FillClipped(
        {x, Clamped(boxTop), Clamped(std::int64_t{x} + width), Clamped(boxTop + Glyphs.BoxHeight)},
        RasterImage::White);

    std::int64_t cell = x;
    for (const char c : text) {
        const GlyphAtlas::Glyph& glyph = glyphOf(c);
        const std::int64_t inkLeft = cell + glyph.Left;
        const std::int64_t inkTop = std::int64_t{y} + glyph.Top;
        // Moving on before the clip loop is harmless because inkLeft is already fixed. A glyph
        // without ink still takes up its advance.
        cell += glyph.Advance;
        for (const Rect& part : Clip.Parts()) {
            const std::int64_t left = std::max<std::int64_t>(inkLeft, part.Left);
            const std::int64_t right = std::min<std::int64_t>(inkLeft + glyph.Width, part.Right);
            const std::int64_t top = std::max<std::int64_t>(inkTop, part.Top);
            const std::int64_t bottom = std::min<std::int64_t>(inkTop + glyph.Height, part.Bottom);
            for (std::int64_t py = top; py < bottom; ++py) {
                // Clipped rows and columns are skipped in the coverage as well. For a glyph 5 wide
                // with its top two rows cut off, reading starts 10 bytes after its offset.
                const std::uint8_t* coverage =
                    Glyphs.Coverage + glyph.Offset + (py - inkTop) * glyph.Width;
                std::uint8_t* row = Target.Row(static_cast<std::int32_t>(py));
                for (std::int64_t px = left; px < right; ++px) {
                    if (coverage[px - inkLeft] != 0) {
                        Put(row + px * 3, Black);
                    }
                }
            }
        }
    }
}

} // namespace pelloria
