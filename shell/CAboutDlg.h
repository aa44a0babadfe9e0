// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

namespace pelloria {

// The about box, dialog 100: the application icon, the version line, a notice
// line and OK, laid out in dialog units of its 9-point font.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace pelloria
