// SPDX-License-Identifier: MIT
#pragma once

#include "display/DrawingSurface.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace pelloria {

class CreatureIcons;

// The drawing surface on a QPainter that the caller has begun on a widget, an
// image or a printer. It behaves as a fresh device context: one-pixel lines that
// leave out their end point, black text on an opaque white background in a fixed
// font, and a current position that starts at (0,0).
class QtSurface final : public DrawingSurface {
public:
    QtSurface(QPainter& painter, const CreatureIcons& icons);

    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    Point CurrentPosition() const override { return Position; }
    const Pen* SelectPen(const Pen* pen) override;
    void MoveTo(std::int32_t x, std::int32_t y) override { Position = {x, y}; }
    void LineTo(std::int32_t x, std::int32_t y) override;
    void DrawIcon(std::int32_t x, std::int32_t y, IconId icon) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;

    // The text font every surface starts with: the same face and pixel size on
    // every machine that has the program's packages installed.
    static QFont DefaultFont();

private:
    QPainter& Painter;
    const CreatureIcons& Icons;
    Point Position{0, 0};
    const Pen* Selected = nullptr;
    QColor LineColour;
};

} // namespace pelloria
