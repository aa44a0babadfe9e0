// SPDX-License-Identifier: MIT
#pragma once

#include "display/DrawingSurface.h"

#include <QIcon>
#include <QPixmap>

#include <array>

namespace pelloria {

// The twelve creature pictures, read once from the XPM text built into the program, and the
// application icon.
class CreatureIcons {
public:
    CreatureIcons();

    // 32 x 32 with alpha. Any number other than the twelve creature pictures gives
    // a null pixmap, which draws nothing.
    const QPixmap& Picture(IconId id) const;

    // Icon 128: 16 x 16 and 32 x 32.
    static QIcon ApplicationIcon();

private:
    struct Entry {
        IconId Id;
        QPixmap Picture;
    };

    std::array<Entry, 12> Pictures;
    QPixmap None;
};

} // namespace pelloria
