// SPDX-License-Identifier: MIT
#pragma once

#include "Version.h"

#include <QApplication>

#include <array>
#include <memory>

namespace pelloria {

// Charts are graphics items and need a QApplication. The runner has no window, so
// it always asks for the offscreen platform, whatever QT_QPA_PLATFORM says: the
// platform option given to the application comes before the environment. An
// application that already exists (a test's) is used as it is.
class GuiSession {
public:
    GuiSession()
    {
        if (QCoreApplication::instance() == nullptr) {
            App = std::make_unique<QApplication>(Argc, Argv.data());
        }
    }

private:
    int Argc = 3;
    char Name[sizeof(PELLORIA_SIM_PROGRAM)] = PELLORIA_SIM_PROGRAM;
    char PlatformOption[10] = "-platform";
    char Platform[10] = "offscreen";
    std::array<char*, 4> Argv{Name, PlatformOption, Platform, nullptr};
    std::unique_ptr<QApplication> App;
};

} // namespace pelloria
