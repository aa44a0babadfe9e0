// SPDX-License-Identifier: MIT
#include "cli/ProgramSignals.h"

#include "Version.h"
#include "base/CliError.h"
#include "files/TemporaryFiles.h"

#include <unistd.h>

#include <initializer_list>
#include <string>
#include <system_error>
#include <thread>

namespace pelloria {

sigset_t ProgramSignals::Awaited()
{
    // Every signal the system has (sigfillset leaves out those its threads
    // library keeps for itself), less those whose default action is not to end
    // the process: ignore (SIGCHLD, SIGURG, SIGWINCH), stop or continue.
    sigset_t awaited{};
    sigfillset(&awaited);
    for (const int signal :
         {SIGCHLD, SIGURG, SIGWINCH, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGKILL, SIGSEGV,
          SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGPIPE, SIGXFSZ}) {
        sigdelset(&awaited, signal);
    }
    return awaited;
}

void ProgramSignals::Install()
{
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    const sigset_t fatal = Awaited();
    sigset_t awaited{};
    sigemptyset(&awaited);
    bool any = false;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigismember(&fatal, signal) == 1 && ::sigaction(signal, nullptr, &current) == 0 &&
            current.sa_handler == SIG_DFL) {
            sigaddset(&awaited, signal);
            any = true;
        }
    }
    if (!any || ::pthread_sigmask(SIG_BLOCK, &awaited, nullptr) != 0) {
        return;
    }
    try {
        std::thread([awaited] {
            while (true) {
                int signal = 0;
                if (::sigwait(&awaited, &signal) == 0) {
                    TemporaryFiles::Interrupt(signal);
                }
            }
        }).detach();
    } catch (const std::system_error& error) {
        // Without it a signal would leave temporaries behind: refuse to start.
        TemporaryFiles::End(PELLORIA_SIM_PROGRAM
                                ": cannot start the thread that cleans up on signals: " +
                                error.code().message(),
                            EXIT_USAGE);
    }
}

} // namespace pelloria
