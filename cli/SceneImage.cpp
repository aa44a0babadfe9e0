#include "SceneImage.h"

#include "ArenaBounds.h"
#include "CliError.h"
#include "QtSurface.h"

#include <QBuffer>

namespace pelloria {

QSize SceneImage::SizeFor(std::int32_t frameSize)
{
    return frameSize == FRAME_LARGE ? QSize(920, 690) : QSize(650, 500);
}

SceneImage::SceneImage(std::int32_t frameSize) : Picture(SizeFor(frameSize), QImage::Format_RGB32)
{
    Picture.fill(Qt::white);
    Painter.begin(&Picture);
    Surf = std::make_unique<QtSurface>(Painter, Icons);
}

SceneImage::~SceneImage()
{
    Surf.reset();
    if (Painter.isActive()) {
        Painter.end();
    }
}

DrawingSurface& SceneImage::Surface()
{
    return *Surf;
}

void SceneImage::Clear()
{
    Painter.fillRect(Picture.rect(), Qt::white);
}

std::string SceneImage::Png()
{
    Surf.reset();
    if (Painter.isActive()) {
        Painter.end();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Picture.save(&buffer, "PNG")) {
        throw CliError("--png: the picture could not be encoded as PNG");
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace pelloria
