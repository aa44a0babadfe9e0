// SPDX-License-Identifier: MIT
#include "files/TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

namespace pelloria {

namespace {

// Keeps one process-wide list of temporaries under a single lock and ends the program through it.
// Track adds an entry and Forget drops it by its ticket; Interrupt and End take the lock, delete
// what is still listed and leave the process while holding it. Interrupt hands over to End when
// there is a message for the signal, and otherwise lets the signal's default action end the
// program.
struct Entry {
    std::string Path;
    bool Folder = false;
};

// Never destroyed: End may run while static objects are being destroyed.
struct Registry {
    // Recursive, since a thread that owns it takes it again: Track under a Hold, or End called
    // from Interrupt.
    std::recursive_mutex Lock;
    std::map<int, Entry> Entries;
    int NextTicket = 0;
    std::string Message;
    int Status = 0;
    bool Concluded = false;
    bool MidLine = false;
};

Registry& Shared()
{
    static auto* registry = new Registry();
    return *registry;
}

// Allocates nothing: it may run when memory has run out.
void WriteLine(std::string_view message)
{
    const char* data = message.data();
    std::size_t left = message.size();
    // One write may take only part of the message, so the loop goes on from the first byte not yet
    // written and gives up on an error.
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0) {
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// With the registry held. Never throws, even when memory has run out.
void RemoveAll(Registry& registry)
{
    for (const auto& [ticket, entry] : registry.Entries) {
        if (!entry.Folder) {
            ::unlink(entry.Path.c_str());
            continue;
        }
        // Unlike unlink, remove_all builds paths and can throw for want of memory even when given
        // an error code.
        try {
            std::error_code ignored;
            std::filesystem::remove_all(entry.Path, ignored);
        } catch (...) {
            // Unremovable without memory; the others still go.
        }
    }
    registry.Entries.clear();
}

} // namespace

TemporaryFiles::Hold::Hold() : Lock(Shared().Lock) {}

int TemporaryFiles::Track(const std::string& path, bool folder)
{
    Registry& registry = Shared();
    const std::lock_guard guard(registry.Lock);
    // Tickets count up from 0, which leaves -1 free to mean that there is none.
    const int ticket = registry.NextTicket++;
    registry.Entries.emplace(ticket, Entry{path, folder});
    return ticket;
}

void TemporaryFiles::Forget(int ticket)
{
    if (ticket < 0) {
        return;
    }
    Registry& registry = Shared();
    const std::lock_guard guard(registry.Lock);
    registry.Entries.erase(ticket);
}

void TemporaryFiles::EndInterruptsWith(const std::string& message, int status)
{
    Registry& registry = Shared();
    const std::lock_guard guard(registry.Lock);
    registry.Message = message;
    registry.Status = status;
}

void TemporaryFiles::MidLine(bool inside)
{
    Registry& registry = Shared();
    const std::lock_guard guard(registry.Lock);
    registry.MidLine = inside;
}

void TemporaryFiles::Conclude()
{
    Registry& registry = Shared();
    const std::lock_guard guard(registry.Lock);
    registry.Concluded = true;
}

void TemporaryFiles::Interrupt(int signal)
{
    Registry& registry = Shared();
    // Kept until the program ends.
    registry.Lock.lock();
    // The one way back to the caller, so the lock is released here and nowhere else.
    if (registry.Concluded) {
        registry.Lock.unlock();
        return;
    }
    // End does not return: what follows is for other signals, or for these two without a message.
    if ((signal == SIGINT || signal == SIGTERM) && !registry.Message.empty()) {
        End(registry.Message, registry.Status);
    }
    RemoveAll(registry);
    if (registry.MidLine) {
        WriteLine("\n");
    }
    ::signal(signal, SIG_DFL);
    // The default action is set before the signal is unblocked, so that a pending one no longer
    // meets a handler; while blocked, the raised signal would only stay pending. The _exit is
    // reached if the default action does not end the process, with 128 added to the number: 130
    // for SIGINT, which is 2.
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Leaves by _exit, so no static destructor runs and no buffered stream is flushed; the message
// therefore goes straight to the descriptor.
void TemporaryFiles::End(const std::string& message, int status)
{
    Registry& registry = Shared();
    // Kept until the program ends.
    registry.Lock.lock();
    RemoveAll(registry);
    if (!message.empty()) {
        WriteLine(registry.MidLine ? "\n" : "");
        WriteLine(message);
        WriteLine("\n");
    }
    ::_exit(status);
}

} // namespace pelloria
