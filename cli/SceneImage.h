#pragma once

#include "CreatureIcons.h"
#include "ScreenSurface.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace pelloria {

class QtSurface;

// The window's screen as an image: white at first, large enough for everything the
// painter draws for the arena size, painted through the same Qt surface as the
// window and clipped as the window's paints are. Needs a QGuiApplication.
class SceneImage final : public ScreenSurface {
public:
    explicit SceneImage(std::int32_t frameSize);
    ~SceneImage() override;
    SceneImage(const SceneImage&) = delete;
    SceneImage& operator=(const SceneImage&) = delete;

    void BeginPaint(const ScreenRegion& region) override;
    Point CurrentPosition() const override;
    const Pen* SelectPen(const Pen* pen) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void DrawIcon(std::int32_t x, std::int32_t y, IconId icon) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;

    // Ends the painting and returns the image as PNG bytes.
    std::string Png();

    const QImage& Image() const { return Picture; }

private:
    CreatureIcons Icons;
    QImage Picture;
    QPainter Painter;
    std::unique_ptr<QtSurface> Surf;
};

} // namespace pelloria
