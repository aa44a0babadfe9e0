// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRect>

namespace pelloria {

// Dialog units to pixels through a dialog's font, rounding as the Windows
// dialog manager does: a horizontal unit is a quarter of the average letter
// width, a vertical unit an eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    // The 9-point Japanese proportional gothic the dialogs are designed for, or
    // the closest installed one.
    static QFont DialogFont();

    int X(int dlu) const { return (dlu * BaseX + 2) / 4; }
    int Y(int dlu) const { return (dlu * BaseY + 4) / 8; }

    // Each edge is mapped on its own, as for a dialog's control rectangles.
    QRect Rect(int x, int y, int width, int height) const;

private:
    int BaseX = 0;
    int BaseY = 0;
};

} // namespace pelloria
