// SPDX-License-Identifier: MIT
#pragma once

#include "display/PictureSize.h"
#include "display/ScreenSurface.h"
#include "display/raster/RasterImage.h"
#include "display/raster/RasterSurface.h"

#include <string_view>

namespace pelloria {

// The window's screen as a picture: white at first, large enough for everything the
// painter draws for the arena size, and drawn with the very pixels the window's
// Qt surface gives, clipped as the window's paints are. Needs no Qt.
class SceneImage final : public ScreenSurface {
public:
    explicit SceneImage(std::int32_t frameSize)
        : Picture(PictureSizeFor(frameSize).Width, PictureSizeFor(frameSize).Height)
    {
    }
    SceneImage(const SceneImage&) = delete;
    SceneImage& operator=(const SceneImage&) = delete;

    void BeginPaint(const ScreenRegion& region) override { Surface.BeginPaint(region); }
    Point CurrentPosition() const override { return Surface.CurrentPosition(); }
    const Pen* SelectPen(const Pen* pen) override { return Surface.SelectPen(pen); }
    void MoveTo(std::int32_t x, std::int32_t y) override { Surface.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { Surface.LineTo(x, y); }
    void DrawIcon(std::int32_t x, std::int32_t y, IconId icon) override
    {
        Surface.DrawIcon(x, y, icon);
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        Surface.TextOut(x, y, text);
    }

    const RasterImage& Pixels() const { return Picture; }

private:
    RasterImage Picture;
    RasterSurface Surface{Picture};
};

} // namespace pelloria
