// SPDX-License-Identifier: MIT
#include "cli/ProgramSignals.h"

#include "files/TemporaryFiles.h"

#include <signal.h>

#include <initializer_list>
#include <thread>

namespace pelloria {

void ProgramSignals::Install()
{
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    sigset_t awaited{};
    sigemptyset(&awaited);
    bool any = false;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            sigaddset(&awaited, signal);
            any = true;
        }
    }
    if (!any || ::pthread_sigmask(SIG_BLOCK, &awaited, nullptr) != 0) {
        return;
    }
    std::thread([awaited] {
        while (true) {
            int signal = 0;
            if (::sigwait(&awaited, &signal) == 0) {
                TemporaryFiles::Interrupt(signal);
            }
        }
    }).detach();
}

} // namespace pelloria
