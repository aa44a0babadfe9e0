#pragma once

#include "CreatureIcons.h"
#include "DrawingSurface.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace pelloria {

class QtSurface;

// The window's picture as an image: white, large enough for everything the painter
// draws for the arena size, painted through the same Qt surface as the window.
// Needs a QGuiApplication.
class SceneImage {
public:
    explicit SceneImage(std::int32_t frameSize);
    ~SceneImage();
    SceneImage(const SceneImage&) = delete;
    SceneImage& operator=(const SceneImage&) = delete;

    DrawingSurface& Surface();
    // Makes the picture white again, as the window's background before a paint.
    void Clear();
    // Ends the painting and returns the image as PNG bytes.
    std::string Png();

    const QImage& Image() const { return Picture; }

    // 650 x 500 for SMALL and MID, 920 x 690 for LARGE.
    static QSize SizeFor(std::int32_t frameSize);

private:
    CreatureIcons Icons;
    QImage Picture;
    QPainter Painter;
    std::unique_ptr<QtSurface> Surf;
};

} // namespace pelloria
