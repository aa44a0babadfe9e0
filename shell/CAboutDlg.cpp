// SPDX-License-Identifier: MIT
#include "shell/CAboutDlg.h"

#include "display/qt/CreatureIcons.h"
#include "shell/DialogUnits.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace pelloria {

namespace {

// Builds a fixed-size modal about box in code, with text and button placed in dialog units and the
// icon sized in pixels. One DialogUnits, made from the dialog's font, turns units into pixels for
// the labels, the button and the dialog itself, so they scale together. The OK button closes the
// box through accept.
constexpr int DialogWidthDlu = 235;
constexpr int DialogHeightDlu = 55;
constexpr int IconPixels = 32;

QLabel* AddLabel(QWidget* parent, const DialogUnits& units, const QString& text, int x, int y)
{
    auto* label = new QLabel(parent);
    // Plain text keeps Qt from guessing that a string is rich text and reading markup in it.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(units.Rect(x, y, 119, 8));
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QCoreApplication::translate("CAboutDlg", "QUVAのﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);
    // Set before the converter below reads font(); the other order would measure units of the
    // default font.
    setFont(DialogUnits::DialogFont());
    const DialogUnits units(font());

    // An icon control takes the size of its icon, whatever its template says.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AboutIcon"));
    icon->setPixmap(CreatureIcons::ApplicationIcon().pixmap(IconPixels, IconPixels));
    // Only the position is in dialog units; the size stays 32 by 32 pixels whatever the font.
    icon->setGeometry(units.X(11), units.Y(17), IconPixels, IconPixels);

    AddLabel(this, units, QStringLiteral("Pelloria Version 1.1"), 40, 16)
        ->setObjectName(QStringLiteral("AboutVersion"));
    AddLabel(this, units, QCoreApplication::translate("CAboutDlg", "捕食と被食の生態系"), 40, 31)
        ->setObjectName(QStringLiteral("AboutNotice"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("AboutOk"));
    ok->setGeometry(units.Rect(178, 7, 50, 14));
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(units.X(DialogWidthDlu), units.Y(DialogHeightDlu));
}

} // namespace pelloria
