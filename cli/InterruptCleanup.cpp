/*
 * Keeps a fixed table of paths that a SIGINT or SIGTERM handler deletes before it ends the
 * process. Add claims a free slot, copies the path in and marks it ready; Remove frees it again;
 * the handler acts on ready slots only. The slots are static with path buffers of fixed size, so
 * the handler needs neither a lock nor memory allocation.
 */
#include "InterruptCleanup.h"

#include "CliError.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

namespace pelloria {

namespace {

// FILLING reserves a slot for one thread while it copies the path; the handler passes over it and
// so never reads half a name.
enum SlotState : int { FREE, FILLING, READY };

struct Slot {
    std::atomic<int> State{FREE};
    bool Directory = false;
    std::array<char, PATH_MAX> Path{};
};

std::array<Slot, InterruptCleanup::SLOTS> Slots;
std::once_flag HandlerInstalled;

// Only calls that are safe in a signal handler.
void RemoveDirectory(const char* path)
{
    const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        alignas(dirent64) std::array<char, 4096> buffer{};
        ssize_t length = 0;
        while ((length = getdents64(dir, buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
                    // Flag 0 removes files but not subdirectories; if one is left, the rmdir below
                    // fails and the directory stays.
                    unlinkat(dir, name, 0);
                }
                // Entries vary in length, so each one tells where the next begins.
                at += entry->d_reclen;
            }
        }
        close(dir);
    }
    rmdir(path);
}

extern "C" void OnInterrupt(int)
{
    for (Slot& slot : Slots) {
        if (slot.State.load() != READY) {
            continue;
        }
        if (slot.Directory) {
            RemoveDirectory(slot.Path.data());
        } else {
            unlink(slot.Path.data());
        }
    }
    static const char Message[] = "pelloria-sim: interrupted; no output was written\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, Message, sizeof(Message) - 1);
    // Unlike exit, _exit runs no destructors or atexit functions, which are not safe in a handler.
    _exit(2);
}

void InstallHandler()
{
    struct sigaction action{};
    action.sa_handler = OnInterrupt;
    // All signals are blocked while the handler runs, so a second Ctrl-C cannot interrupt the
    // removal.
    sigfillset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int InterruptCleanup::Add(const std::string& path, bool directory)
{
    // The terminating zero needs a byte too: with a PATH_MAX of 4096 the longest name is 4095.
    if (path.size() >= PATH_MAX) {
        throw CliError("'" + path + "': the name is too long");
    }
    std::call_once(HandlerInstalled, InstallHandler);
    for (int i = 0; i < SLOTS; ++i) {
        Slot& slot = Slots[static_cast<std::size_t>(i)];
        int expected = FREE;
        if (slot.State.compare_exchange_strong(expected, FILLING)) {
            slot.Directory = directory;
            std::memcpy(slot.Path.data(), path.c_str(), path.size() + 1);
            slot.State.store(READY);
            return i;
        }
    }
    throw CliError("too many outputs at once");
}

void InterruptCleanup::Remove(int slot)
{
    // A number outside the table, such as -1 for nothing added, is ignored.
    if (slot >= 0 && slot < SLOTS) {
        Slots[static_cast<std::size_t>(slot)].State.store(FREE);
    }
}

} // namespace pelloria
