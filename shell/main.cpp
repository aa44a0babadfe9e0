// SPDX-License-Identifier: MIT
#include "Version.h"
#include "base/StandardStreams.h"
#include "qtmessages/QtMessages.h"
#include "shell/CQUVAApp.h"

#include <cstring>
#include <string>

namespace {

struct StartFailure {
    std::string Line;
    // Whether the platform's own reason adds to the line.
    bool WithReason = true;
};

// The line for a window system that cannot start, which Qt would end with an
// abort.
StartFailure StartFailureOf(int argc, char** argv)
{
    std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            platform = argv[i + 1];
        }
    }
    if (!platform.empty()) {
        return {"cannot open a window: the display platform '" + platform +
                "' could not be started"};
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return {"cannot open a window: there is no display (DISPLAY is not set)", false};
    }
    return {"cannot open a window: the display could not be reached"};
}

} // namespace

int main(int argc, char* argv[])
{
    pelloria::ReserveStandardStreams();
    const StartFailure failure = StartFailureOf(argc, argv);
    pelloria::SilenceQtMessages(PELLORIA_WINDOW_PROGRAM, failure.Line, 1, {}, failure.WithReason);
    pelloria::CQUVAApp app;
    return app.Run(argc, argv);
}
