#include "QtSurface.h"

#include "CreatureIcons.h"

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace pelloria {

namespace {

// Pixels of a line beyond this distance from the origin lie off any page or
// screen and are skipped, so a line running far away costs no more than one that
// crosses the picture.
constexpr std::int64_t FarthestPixel = std::int64_t{1} << 16;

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
// down; drawn the other way they leave out the start instead. So lines are
// rasterised here: from the current position towards (x, y), one pixel per step
// along the longer axis, the end point itself not drawn, whatever the direction.
void QtSurface::LineTo(std::int32_t x, std::int32_t y)
{
    const Point from = Position;
    Position = {x, y};

    const std::int64_t dx = std::int64_t{x} - from.X;
    const std::int64_t dy = std::int64_t{y} - from.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
        return;
    }
    const std::int64_t majorStart = xMajor ? from.X : from.Y;
    const std::int64_t minorStart = xMajor ? from.Y : from.X;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorDelta = xMajor ? dy : dx;

    // Step i lies at majorStart + i * majorStep; keep only the steps near the picture.
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, -FarthestPixel - majorStart);
        last = std::min(last, FarthestPixel - majorStart);
    } else {
        first = std::max(first, majorStart - FarthestPixel);
        last = std::min(last, majorStart + FarthestPixel);
    }

    // The minor offset of step i is i * minorDelta / steps rounded to the nearest
    // pixel, halves away from the start. Steps with the same offset form one run.
    const auto minorAt = [&](std::int64_t i) {
        const std::int64_t scaled = 2 * i * std::abs(minorDelta) + steps;
        const std::int64_t offset = scaled / (2 * steps);
        return minorStart + (minorDelta < 0 ? -offset : offset);
    };
    std::int64_t runStart = first;
    while (runStart <= last) {
        const std::int64_t minor = minorAt(runStart);
        std::int64_t runEnd = runStart;
        while (runEnd < last && minorAt(runEnd + 1) == minor) {
            ++runEnd;
        }
        const std::int64_t a = majorStart + runStart * majorStep;
        const std::int64_t b = majorStart + runEnd * majorStep;
        const auto low = static_cast<int>(std::min(a, b));
        const auto length = static_cast<int>(std::abs(b - a) + 1);
        const auto across = static_cast<int>(minor);
        const QRect run = xMajor ? QRect(low, across, length, 1) : QRect(across, low, 1, length);
        Painter.fillRect(run, LineColour);
        runStart = runEnd + 1;
    }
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
