// SPDX-License-Identifier: MIT
#include "display/qt/QtSurface.h"

#include "display/LineWalk.h"
#include "display/qt/CreatureIcons.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace pelloria {

namespace {

// Pixels of a line beyond this distance from the origin lie off any page or
// screen and are skipped, so a line running far away costs no more than one that
// crosses the picture.
constexpr std::int32_t FarthestPixel = std::int32_t{1} << 16;

// Every line is drawn as runs of whole pixels filled with the pen's colour, so a
// pen is one pixel wide in the painter's coordinates on any device.
QColor ColourOf(const Pen* pen)
{
    return pen == nullptr ? QColor(Qt::black) : QColor(pen->Red, pen->Green, pen->Blue);
}

} // namespace

QFont QtSurface::DefaultFont()
{
    // A fixed-pitch face from fonts-ipafont-gothic: digits are 8 pixels wide at
    // this size, so a seven-digit counter fits in 56 pixels, and a line is no
    // higher than the 20-pixel legend strip.
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(16);
    font.setStyleHint(QFont::TypeWriter);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QtSurface::QtSurface(QPainter& painter, const CreatureIcons& icons)
    : Painter(painter), Icons(icons), LineColour(ColourOf(nullptr))
{
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Painter.setBrush(Qt::NoBrush);
    Painter.setBackground(QBrush(Qt::white));
    Painter.setBackgroundMode(Qt::OpaqueMode);
    Painter.setFont(DefaultFont());
    Painter.setPen(QPen(Qt::black));
}

const Pen* QtSurface::SelectPen(const Pen* pen)
{
    const Pen* previous = Selected;
    Selected = pen;
    LineColour = ColourOf(pen);
    return previous;
}

// QPainter's own aliased lines leave out the end point only when they run right or
// down; drawn the other way they leave out the start instead. So lines are filled
// here, pixel run by pixel run, near the picture only.
void QtSurface::LineTo(std::int32_t x, std::int32_t y)
{
    const Point from = Position;
    Position = {x, y};
    constexpr Rect nearThePicture{-FarthestPixel, -FarthestPixel, FarthestPixel + 1,
                                  FarthestPixel + 1};
    WalkLine(from, Position, nearThePicture,
             [&](std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
                 Painter.fillRect(QRect(left, top, width, height), LineColour);
             });
}

void QtSurface::DrawIcon(std::int32_t x, std::int32_t y, IconId icon)
{
    Painter.drawPixmap(x, y, Icons.Picture(icon));
}

void QtSurface::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    // The painter's pen stays black for text, since lines never use it. The point
    // form places the baseline, hence the ascent.
    const QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    Painter.drawText(QPoint(x, y + Painter.fontMetrics().ascent()), line);
}

} // namespace pelloria
