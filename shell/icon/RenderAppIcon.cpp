// SPDX-License-Identifier: MIT
// Writes the application icon as PNG files for the desktop's icon theme:
// RenderAppIcon OUTPUT_DIR SIZE... gives OUTPUT_DIR/pelloria-SIZE.png.
#include "display/qt/CreatureIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: RenderAppIcon OUTPUT_DIR SIZE...\n", stderr);
        return 2;
    }
    const QDir output(arguments[1]);
    const QIcon icon = pelloria::CreatureIcons::ApplicationIcon();
    for (const QString& argument : arguments.mid(2)) {
        const int size = argument.toInt();
        if (size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", qPrintable(argument));
            return 2;
        }
        // The icon comes in 16 and 32 pixels; other sizes scale the nearest below.
        QImage image = icon.pixmap(size, size).toImage();
        if (image.width() != size) {
            image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        const QString file = output.filePath(QStringLiteral("pelloria-%1.png").arg(size));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
