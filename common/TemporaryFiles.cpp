#include "TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pelloria {

namespace {

// The handler owns a path once it takes it out of its slot, so a path is freed
// by whoever takes it out, never twice.
constexpr std::size_t Slots = 1024;
std::array<std::atomic<char*>, Slots> Paths{};
std::once_flag Installed;

constexpr std::array<int, 4> Signals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void RemoveAndEnd(int signal)
{
    for (std::atomic<char*>& slot : Paths) {
        if (char* path = slot.exchange(nullptr); path != nullptr) {
            ::unlink(path);
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallHandlers()
{
    for (const int signal : Signals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemoveAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

int TemporaryFiles::Track(const std::string& path)
{
    std::call_once(Installed, InstallHandlers);
    char* copy = ::strdup(path.c_str());
    if (copy == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < Slots; ++i) {
        char* empty = nullptr;
        if (Paths[i].compare_exchange_strong(empty, copy)) {
            return static_cast<int>(i);
        }
    }
    std::free(copy);
    return -1;
}

void TemporaryFiles::Forget(int ticket)
{
    if (ticket < 0) {
        return;
    }
    std::free(Paths[static_cast<std::size_t>(ticket)].exchange(nullptr));
}

} // namespace pelloria
