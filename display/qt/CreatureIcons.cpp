// SPDX-License-Identifier: MIT
#include "display/qt/CreatureIcons.h"

#include "display/CreaturePictures.h"

#include <QString>

namespace pelloria {

// Converts the shared XPM table to pixmaps once, so that later lookups by number only search the
// array. QPixmap needs a QGuiApplication to exist before this runs.
CreatureIcons::CreatureIcons()
{
    const auto& sources = CreaturePictures();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Pictures[i] = {sources[i].Id, QPixmap(sources[i].Xpm)};
    }
}

const QPixmap& CreatureIcons::Picture(IconId id) const
{
    for (const Entry& entry : Pictures) {
        if (entry.Id == id) {
            return entry.Picture;
        }
    }
    // A member rather than a temporary, so the returned reference lives as long as this object.
    return None;
}

QIcon CreatureIcons::ApplicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/app_16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/app_32.xpm"), QSize(32, 32));
    return icon;
}

} // namespace pelloria
