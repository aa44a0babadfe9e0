// SPDX-License-Identifier: MIT
#include "shell/MenuStyle.h"

#include <QStyleOptionMenuItem>

#include <algorithm>

namespace pelloria {

// Raises menu separators to at least SEPARATOR_HEIGHT and leaves other sizes to the base style: a
// height of 1 becomes 8, one of 12 stays. The cast gives null for other kinds of option, hence the
// test.
QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && item != nullptr &&
        item->menuItemType == QStyleOptionMenuItem::Separator) {
        result.setHeight(std::max(result.height(), SEPARATOR_HEIGHT));
    }
    return result;
}

} // namespace pelloria
