// SPDX-License-Identifier: MIT
#include "CliError.h"
#include "ProgramSignals.h"
#include "QtMessages.h"
#include "SimApp.h"
#include "StandardStreams.h"
#include "TemporaryFiles.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    pelloria::ProgramSignals::Install();
    pelloria::ReserveStandardStreams();
    // Qt ends the program on a fatal message; the temporaries go first.
    pelloria::SilenceQtMessages(
        "pelloria-sim", "charts need Qt's offscreen platform, which could not start",
        pelloria::EXIT_USAGE,
        [](const std::string& line, int status) { pelloria::TemporaryFiles::End(line, status); });
    // An interrupted run has failed like any other: nothing written.
    pelloria::TemporaryFiles::EndInterruptsWith("pelloria-sim: interrupted; no output was written",
                                                pelloria::EXIT_USAGE);
    const std::vector<std::string> args(argv + 1, argv + argc);
    pelloria::SimApp app(std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    return app.Run(args);
}
