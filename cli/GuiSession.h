#pragma once

#include <QApplication>

#include <array>
#include <memory>

namespace pelloria {

// Painting icons and text needs a GUI application. The runner has no window, so
// unless the user chose a platform it asks for the offscreen one. An application
// that already exists (a test's) is used as it is. Charts are graphics items and
// need a QApplication; the lighter QGuiApplication serves everything else.
class GuiSession {
public:
    explicit GuiSession(bool charts = false)
    {
        if (QCoreApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            if (charts) {
                App = std::make_unique<QApplication>(Argc, Argv.data());
            } else {
                App = std::make_unique<QGuiApplication>(Argc, Argv.data());
            }
        }
    }

private:
    int Argc = 1;
    char Name[13] = "pelloria-sim";
    std::array<char*, 2> Argv{Name, nullptr};
    std::unique_ptr<QGuiApplication> App;
};

} // namespace pelloria
