#include "SceneImage.h"

#include "CliError.h"
#include "PictureSize.h"
#include "QtSurface.h"

#include <QBuffer>
#include <QRegion>

namespace pelloria {

SceneImage::SceneImage(std::int32_t frameSize)
    : Picture(PictureSizeFor(frameSize).Width, PictureSizeFor(frameSize).Height,
              QImage::Format_RGB32)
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

void SceneImage::BeginPaint(const ScreenRegion& region)
{
    QRegion clip;
    for (const Rect& r : region.Rects()) {
        clip += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
    Painter.setClipping(false);
    Painter.setClipRegion(clip);
    Painter.fillRect(Picture.rect(), Qt::white);
    Surf = std::make_unique<QtSurface>(Painter, Icons);
}

Point SceneImage::CurrentPosition() const
{
    return Surf->CurrentPosition();
}

const Pen* SceneImage::SelectPen(const Pen* pen)
{
    return Surf->SelectPen(pen);
}

void SceneImage::MoveTo(std::int32_t x, std::int32_t y)
{
    Surf->MoveTo(x, y);
}

void SceneImage::LineTo(std::int32_t x, std::int32_t y)
{
    Surf->LineTo(x, y);
}

void SceneImage::DrawIcon(std::int32_t x, std::int32_t y, IconId icon)
{
    Surf->DrawIcon(x, y, icon);
}

void SceneImage::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    Surf->TextOut(x, y, text);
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
