// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <array>
#include <memory>

namespace pelloria {

// Charts are graphics items and need a QApplication. The runner has no window, so
// unless the user chose a platform it asks for the offscreen one. An application
// that already exists (a test's) is used as it is.
class GuiSession {
public:
    GuiSession()
    {
        if (QCoreApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            App = std::make_unique<QApplication>(Argc, Argv.data());
        }
    }

private:
    int Argc = 1;
    char Name[13] = "pelloria-sim";
    std::array<char*, 2> Argv{Name, nullptr};
    std::unique_ptr<QApplication> App;
};

} // namespace pelloria
