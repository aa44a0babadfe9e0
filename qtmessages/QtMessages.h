// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace pelloria {

// Ends the program after a fatal message with its one line and an exit status.
using QtFatalEnd = std::function<void(const std::string& line, int status)>;

// Keeps Qt's own diagnostics (about the environment, plugins, fonts, files) off
// the terminal, so that only the program's own messages appear. A fatal message,
// after which Qt would abort, ends the program with one line and `status`
// instead: `program: startFailure` when a platform plugin could not start,
// `program: ` and Qt's first line otherwise. `end` ends it (it must not return);
// without one the line goes to stderr and the program exits at once.
// `withReason` adds the platform's own first warning, which says why, to the
// start failure: `startFailure (could not connect to display :3)`.
void SilenceQtMessages(std::string program, std::string startFailure, int status = 1,
                       QtFatalEnd end = {}, bool withReason = false);

} // namespace pelloria
