// SPDX-License-Identifier: MIT
#pragma once

namespace pelloria {

// How the runner meets signals. SIGPIPE and SIGXFSZ are ignored, so that a closed
// pipe or a file-size limit makes the write fail with a reason the output reports.
// SIGINT, SIGTERM and SIGHUP are blocked in every thread and awaited (sigwait) by
// a thread of its own, which ends the program through TemporaryFiles::Interrupt:
// as ordinary code, so that it can wait for another thread to finish making or
// placing a file. A signal the program was started with ignored stays ignored.
class ProgramSignals {
public:
    // First thing in main: the threads started later inherit the blocked signals.
    static void Install();
};

} // namespace pelloria
