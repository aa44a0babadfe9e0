// SPDX-License-Identifier: MIT
#include "Version.h"
#include "base/CliError.h"
#include "base/StandardStreams.h"
#include "cli/ProgramSignals.h"
#include "cli/SimApp.h"
#include "files/TemporaryFiles.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Signal handling and the standard streams are set up before the app exists, so that they are
    // in place for everything it does.
    pelloria::ProgramSignals::Install();
    pelloria::ReserveStandardStreams();
    // An interrupted run has failed like any other: nothing written.
    pelloria::TemporaryFiles::EndInterruptsWith(
        PELLORIA_SIM_PROGRAM ": interrupted; no output was written", pelloria::EXIT_USAGE);
    // The program's own name is skipped.
    const std::vector<std::string> args(argv + 1, argv + argc);
    pelloria::SimApp app(std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
    // The app's result becomes the exit status.
    return app.Run(args);
}
