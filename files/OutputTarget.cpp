// SPDX-License-Identifier: MIT
#include "files/OutputTarget.h"

#include "base/CliError.h"
#include "files/FolderSync.h"
#include "files/TemporaryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace pelloria {

// Carries the commit sequence and the failure reporting that the concrete outputs share. CommitSet
// calls Finish on the outputs, then MoveIntoPlace on them under one hold, and last syncs the
// folders of those that were renamed. The derived classes supply these steps and Abandon, which
// Fail runs before it throws so that nothing unfinished is left. The path helpers decide which
// name a replacement takes when the given path is a link.
OutputTarget::OutputTarget(std::string option, std::string path, bool standardOutput)
    : Option(std::move(option)), TargetPath(std::move(path)),
      StandardOutput(standardOutput && TargetPath == "-")
{
}

std::int64_t OutputTarget::SystemWrite(int descriptor, const char* data, std::size_t size)
{
    return ::write(descriptor, data, size);
}

int OutputTarget::SystemSync(int descriptor)
{
    return ::fsync(descriptor);
}

int OutputTarget::SystemRename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int OutputTarget::SystemSyncFolderOf(const std::string& path)
{
    return SyncFolderOf(path);
}

void OutputTarget::Commit()
{
    CommitSet({this}, false);
}

void OutputTarget::CommitLast(const std::vector<OutputTarget*>& outputs)
{
    CommitSet(outputs, true);
}

void OutputTarget::CommitSet(const std::vector<OutputTarget*>& outputs, bool last)
{
    for (OutputTarget* output : outputs) {
        if (output != nullptr) {
            output->Finish();
        }
    }
    std::vector<std::pair<OutputTarget*, std::string>> placed;
    {
        const TemporaryFiles::Hold hold;
        for (OutputTarget* output : outputs) {
            if (output != nullptr) {
                placed.emplace_back(output, output->MoveIntoPlace());
            }
        }
        // Still under the hold, so no interrupt falls between the last rename and this call.
        if (last) {
            TemporaryFiles::Conclude();
        }
    }
    for (const auto& [output, path] : placed) {
        // An empty path marks an output written where it is, with no rename to make durable.
        if (!path.empty() && output->SystemSyncFolderOf(path) != 0) {
            // Saved first, since building the message may change errno.
            const int error = errno;
            throw CliError(output->Option + ": '" + output->TargetPath +
                           "' was written, but its folder could not be synced: " +
                           std::generic_category().message(error));
        }
    }
}

std::string OutputTarget::LinkEnd(const std::string& path)
{
    // As many links as the system follows in one path.
    constexpr int MostLinks = 40;
    std::filesystem::path end = path;
    for (int link = 0; link < MostLinks; ++link) {
        struct stat info {};
        // Stops at the first name that is not a link, a missing one included.
        if (::lstat(end.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return end.string();
        }
        std::error_code error;
        std::filesystem::path next = std::filesystem::read_symlink(end, error);
        if (error) {
            errno = error.value();
            return "";
        }
        // A relative link is read from the link's own folder: "out/latest" pointing to "run1"
        // gives "out/run1".
        end = next.is_relative() ? end.parent_path() / next : next;
    }
    errno = ELOOP;
    return "";
}

void OutputTarget::Fail(const std::string& reason)
{
    Abandon();
    if (StandardOutput) {
        throw CliError(Option + ": cannot write standard output: " + reason);
    }
    throw CliError(Option + ": cannot write '" + TargetPath + "': " + reason);
}

void OutputTarget::FailWithErrno(int error)
{
    // The reader of a pipe has gone, which gets a plainer message than the system's.
    if (StandardOutput && error == EPIPE) {
        Abandon();
        throw CliError(Option + ": standard output was closed");
    }
    Fail(std::generic_category().message(error));
}

std::string OutputTarget::Followed(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        FailWithErrno(errno);
    }
    std::string real(resolved);
    std::free(resolved);
    // A rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if (::access(real.c_str(), W_OK) != 0) {
        FailWithErrno(errno);
    }
    return real;
}

std::string OutputTarget::FollowedNew(const std::string& path)
{
    std::string end = LinkEnd(path);
    // An empty path also ends here, with the ENOENT that lstat left.
    if (end.empty()) {
        FailWithErrno(errno);
    }
    return end;
}

} // namespace pelloria
