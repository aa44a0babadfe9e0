// SPDX-License-Identifier: MIT
#include "TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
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
// by whoever takes it out, never twice. Each entry starts with a byte that says
// file or folder, which keeps a slot a single atomic pointer.
constexpr std::size_t Slots = 1024;
constexpr char FILE_MARK = 'f';
constexpr char FOLDER_MARK = 'd';
std::array<std::atomic<char*>, Slots> Paths{};
std::once_flag Installed;
std::atomic<const char*> InterruptMessage{nullptr};
std::atomic<int> InterruptStatus{0};

constexpr std::array<int, 4> Signals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Only calls that are safe in a signal handler.
void RemoveFolder(const char* path)
{
    const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        alignas(dirent64) std::array<char, 4096> buffer{};
        ssize_t length = 0;
        // A pointer to the entry type fits both C libraries' declarations.
        auto* entries = reinterpret_cast<dirent64*>(buffer.data());
        while ((length = ::getdents64(dir, entries, buffer.size())) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
                    ::unlinkat(dir, name, 0);
                }
                at += entry->d_reclen;
            }
        }
        ::close(dir);
    }
    ::rmdir(path);
}

void RemoveAndEnd(int signal)
{
    for (std::atomic<char*>& slot : Paths) {
        if (char* entry = slot.exchange(nullptr); entry != nullptr) {
            if (entry[0] == FOLDER_MARK) {
                RemoveFolder(entry + 1);
            } else {
                ::unlink(entry + 1);
            }
        }
    }
    const char* message = InterruptMessage.load();
    if (message != nullptr && (signal == SIGINT || signal == SIGTERM)) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, message, std::strlen(message));
        ::_exit(InterruptStatus.load());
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
        sigfillset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

int TemporaryFiles::Track(const std::string& path, bool folder)
{
    std::call_once(Installed, InstallHandlers);
    char* copy = static_cast<char*>(std::malloc(path.size() + 2));
    if (copy == nullptr) {
        return -1;
    }
    copy[0] = folder ? FOLDER_MARK : FILE_MARK;
    std::memcpy(copy + 1, path.c_str(), path.size() + 1);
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

void TemporaryFiles::EndInterruptsWith(const char* message, int status)
{
    InterruptStatus.store(status);
    InterruptMessage.store(message);
}

} // namespace pelloria
