// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace pelloria {

// The menus' style: separators get room above and below their line. The style's
// own separators are as thin as their line and sit at the very top of a menu they
// begin, where the menu's border hides the line: the ﾌｧｲﾙ menu begins with one.
class MenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int SEPARATOR_HEIGHT = 8;

    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

} // namespace pelloria
