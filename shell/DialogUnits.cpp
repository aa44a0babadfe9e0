// SPDX-License-Identifier: MIT
#include "shell/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace pelloria {

// Measures a font once for its base units and scales dialog coordinates to pixels with them.
DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Two alphabets over 26 give twice the average width, and the + 1 rounds the halving: 338
    // pixels give 13, then 14 / 2 = 7.
    BaseX = (letters / 26 + 1) / 2;
    BaseY = metrics.height();
}

QFont DialogUnits::DialogFont()
{
    const QStringList families{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                               QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family)) {
            return QFont(family, 9);
        }
    }
    QFont font;
    font.setPointSize(9);
    return font;
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const
{
    const int left = X(x);
    const int top = Y(y);
    // Sizes are differences of mapped edges, so adjoining rectangles meet: with BaseX 6, x 1 and
    // width 1 span pixels 2 to 3.
    return {left, top, X(x + width) - left, Y(y + height) - top};
}

} // namespace pelloria
