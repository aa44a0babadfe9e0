// SPDX-License-Identifier: MIT
#include "files/OutputFolder.h"

#include "files/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace pelloria {

namespace {

// Fills a temporary folder and swaps it in for a missing or empty target. Open checks the target
// and creates the temporary, WriteFile adds files through the folder's descriptor, Finish syncs
// the files and then the folder, and MoveIntoPlace renames it. The descriptor also records the
// stage: it is -1 before Open and after Finish, and both WriteFile and Finish refuse to run then.
// Failures go through the base class, which calls Abandon before it throws.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// A sync waits for the disk to flush; syncs issued together share flushes, which
// makes a folder of thousands of frames many times quicker to sync than one by one.
constexpr std::size_t SYNC_THREADS = 8;

std::string WithoutTrailingSlashes(std::string path)
{
    // The size check keeps a lone "/": "out//" becomes "out", but "/" stays.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

OutputFolder::OutputFolder(std::string option, std::string path)
    : OutputTarget(std::move(option), std::move(path), false)
{
}

OutputFolder::~OutputFolder()
{
    Abandon();
}

void OutputFolder::Abandon()
{
    if (Descriptor >= 0) {
        ::close(Descriptor);
        Descriptor = -1;
    }
    Temporary.Remove();
}

void OutputFolder::Open()
{
    const std::string target = WithoutTrailingSlashes(Path());
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            FailWithErrno(errno);
        }
        ReplacedPath = FollowedNew(target);
    } else {
        if (!S_ISDIR(existing.st_mode)) {
            Fail("it is not a directory");
        }
        // The link's target is replaced, not the link.
        ReplacedPath = Followed(target);
        // The error_code form lets an unreadable folder be reported through Fail instead of as a
        // filesystem exception.
        std::error_code error;
        const bool empty = std::filesystem::is_empty(ReplacedPath, error);
        if (error) {
            Fail(error.message());
        }
        if (!empty) {
            Fail("it is not empty");
        }
    }
    Descriptor = Temporary.Create(ReplacedPath, TemporarySibling::Kind::Folder);
    if (Descriptor < 0) {
        FailWithErrno(errno);
    }
    // For a missing target `existing` is still zeroed, which is not a folder, so there are no
    // permissions to carry over and the temporary keeps its own.
    if (S_ISDIR(existing.st_mode) && ::fchmod(Descriptor, existing.st_mode & 07777) != 0) {
        FailWithErrno(errno);
    }
}

void OutputFolder::WriteFile(const std::string& name, const std::string& bytes)
{
    if (Descriptor < 0) {
        throw std::logic_error("OutputFolder: a file written before Open or after Commit");
    }
    int file = -1;
    {
        // Not made behind the back of a removal of the folder.
        const TemporaryFiles::Hold hold;
        // O_EXCL makes a second file of the same name fail instead of overwriting the first.
        file = ::openat(Descriptor, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (file < 0) {
        FailWithErrno(errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t written = SystemWrite(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // Saved before the close, which may change errno. A write that takes nothing is
            // reported as a full disk, since it sets no reason itself.
            const int error = written < 0 ? errno : ENOSPC;
            ::close(file);
            FailWithErrno(error);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::close(file) != 0) {
        FailWithErrno(errno);
    }
}

void OutputFolder::SyncFiles()
{
    // The directory stream owns the descriptor it is given and closes it, while Descriptor is
    // still needed to open the files and to sync the folder.
    const int copy = ::dup(Descriptor);
    if (copy < 0) {
        FailWithErrno(errno);
    }
    const DirHandle dir(::fdopendir(copy));
    if (!dir) {
        const int error = errno;
        ::close(copy);
        FailWithErrno(error);
    }
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error; only an errno cleared before the call
    // tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
        errno = 0;
    }
    if (errno != 0) {
        FailWithErrno(errno);
    }

    std::atomic<std::size_t> next{0};
    // The first error; the others stop at their next file.
    std::atomic<int> failure{0};
    const auto syncSome = [&] {
        // The atomic counter hands an index to one thread only, so no file is synced twice.
        // Threads that run past the end just stop.
        for (std::size_t i = next++; i < names.size() && failure == 0; i = next++) {
            const int file =
                ::openat(Descriptor, names[i].c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            int error = file < 0 ? errno : 0;
            if (file >= 0) {
                if (SystemSync(file) != 0) {
                    error = errno;
                }
                ::close(file);
            }
            int none = 0;
            if (error != 0) {
                // Replaces only 0, so a later error does not overwrite the first.
                failure.compare_exchange_strong(none, error);
            }
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread syncs too: 3 files need 2 helpers, and 100 files need 7. An empty folder
    // starts none, and syncSome returns at once.
    const std::size_t threads = std::min(SYNC_THREADS, names.size());
    try {
        for (std::size_t t = 1; t < threads; ++t) {
            helpers.emplace_back(syncSome);
        }
    } catch (const std::system_error&) {
        // Fewer helpers, or none where there are no threads: slower, not wrong.
    }
    syncSome();
    // The helpers use this function's locals by reference, so they must end before it returns or
    // throws.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure != 0) {
        FailWithErrno(failure);
    }
}

void OutputFolder::Finish()
{
    if (Descriptor < 0) {
        throw std::logic_error("OutputFolder: committed before Open or twice");
    }
    // The files go first, then the folder, whose own sync covers the entries that name them.
    SyncFiles();
    if (SystemSync(Descriptor) != 0) {
        FailWithErrno(errno);
    }
    ::close(std::exchange(Descriptor, -1));
}

std::string OutputFolder::MoveIntoPlace()
{
    if (SystemRename(Temporary.Path().c_str(), ReplacedPath.c_str()) != 0) {
        FailWithErrno(errno);
    }
    Temporary.Placed();
    return ReplacedPath;
}

} // namespace pelloria
