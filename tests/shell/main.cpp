// SPDX-License-Identifier: MIT
#include "modules/ModuleLibrary.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler PreviousHandler = nullptr;

// The offscreen platform warns about every dialog it sizes; nothing else is
// dropped.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("does not support propagateSizeHints"))) {
        return;
    }
    PreviousHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    // The tests need no display; test discovery runs without the ctest environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The window's own tests expect its Japanese texts whatever the locale; the
    // programs they start inherit this. The English tests choose theirs.
    qputenv("LANGUAGE", "ja");
    // The runner's modules are built beside the runner, not beside the tests.
    pelloria::ModuleLibrary::SearchFirst(PELLORIA_MODULE_FOLDER);
    PreviousHandler = qInstallMessageHandler(FilterMessages);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
