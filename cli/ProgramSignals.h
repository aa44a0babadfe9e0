// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

namespace pelloria {

// How the runner meets signals. SIGPIPE and SIGXFSZ are ignored, so that a closed
// pipe or a file-size limit makes the write fail with a reason the output reports.
// Every other signal whose default action ends the process is blocked in every
// thread and awaited (sigwait) by a thread of its own, which ends the program
// through TemporaryFiles::Interrupt: as ordinary code, so that it can wait for
// another thread to finish making or placing a file. A signal the program was
// started with ignored stays ignored.
class ProgramSignals {
public:
    // First thing in main: the threads started later inherit the blocked signals.
    // When the signal thread cannot start, says so on standard error and exits
    // with the usage status, before anything is made.
    static void Install();

    // The signals that end a process by default, as the system numbers them, the
    // real-time ones included (they all end it), less those that cannot be caught
    // (SIGKILL), that report a fault of the thread that meets them (SIGSEGV,
    // SIGBUS, SIGFPE, SIGILL, and the traps SIGTRAP and SIGSYS, which a debugger
    // or a refused system call raises in that thread and which cannot be put off),
    // and SIGPIPE and SIGXFSZ, which the runner ignores. SIGABRT stays in: sent by
    // another process it asks for an end, and abort() in the program unblocks it
    // for itself.
    static sigset_t Awaited();
};

} // namespace pelloria
