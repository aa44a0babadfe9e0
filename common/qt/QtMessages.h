// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// Keeps Qt's own diagnostics (about the environment, plugins, fonts, files) off
// the terminal, so that only the program's own messages appear. A fatal message,
// after which Qt would abort, ends the program with one line on stderr and exit
// status 1 instead: `program: startFailure` when a platform plugin could not
// start, `program: ` and Qt's first line otherwise.
void SilenceQtMessages(std::string program, std::string startFailure);

} // namespace pelloria
