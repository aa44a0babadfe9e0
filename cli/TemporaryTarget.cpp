/*
 * Makes an output under a temporary name beside its target and renames it into place once it is
 * complete. The calls run Open, then writing to Path, then Commit. Temporary doubles as the state:
 * while it is non-empty there is something to remove, and once it is empty the destructor does
 * nothing. CleanupSlot follows it, so that the registered cleanup covers the same span. The
 * temporary sits beside the target because rename works only within one file system.
 */
#include "TemporaryTarget.h"

#include "CliError.h"
#include "TemporaryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace pelloria {

namespace {

std::string SystemReason(int error)
{
    return std::generic_category().message(error);
}

// The permissions a plain creation would give: the mode less the umask.
mode_t CreationMode(mode_t mode)
{
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022, mode 0666 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

} // namespace

TemporaryTarget::TemporaryTarget(std::string option, std::string target, Kind kind)
    : Option(std::move(option)), TargetPath(std::move(target)), What(kind)
{
}

TemporaryTarget::~TemporaryTarget()
{
    Discard();
}

void TemporaryTarget::Fail(const std::string& reason) const
{
    throw CliError(Option + ": cannot write '" + TargetPath + "': " + reason);
}

void TemporaryTarget::Open()
{
    if (What == Kind::File) {
        OpenFile();
    } else {
        OpenDirectory();
    }
}

void TemporaryTarget::OpenFile()
{
    struct stat existing{};
    const bool exists = stat(TargetPath.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        Fail("it is a directory");
    }
    // mkstemp writes the chosen name over the six X characters, so it needs a writable,
    // zero-terminated buffer: "out.mp4" becomes "out.mp4." and six other characters.
    std::vector<char> name(TargetPath.begin(), TargetPath.end());
    for (const char c : std::string(".XXXXXX")) {
        name.push_back(c);
    }
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        Fail(SystemReason(errno));
    }
    Temporary = name.data();
    CleanupSlot = TemporaryFiles::Track(Temporary, false);
    // As a replaced file keeps its permissions, a new one gets the usual ones.
    fchmod(fd, exists ? (existing.st_mode & 07777) : CreationMode(0666));
    close(fd);
}

void TemporaryTarget::OpenDirectory()
{
    std::string target = TargetPath;
    // With a trailing slash the suffix would land inside the directory: "frames/" would give
    // "frames/.XXXXXX". A lone "/" is kept.
    while (target.size() > 1 && target.back() == '/') {
        target.pop_back();
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            Fail("it is not a directory");
        }
        // is_empty also returns false when it fails, so the error code decides which reason is
        // given.
        if (!std::filesystem::is_empty(target, error) || error) {
            Fail(error ? error.message() : std::string("it is not empty"));
        }
    }
    std::vector<char> name(target.begin(), target.end());
    for (const char c : std::string(".XXXXXX")) {
        name.push_back(c);
    }
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        Fail(SystemReason(errno));
    }
    Temporary = name.data();
    CleanupSlot = TemporaryFiles::Track(Temporary, true);
    // mkdtemp creates the directory for its owner alone, so it is opened up to the usual
    // permissions.
    chmod(Temporary.c_str(), CreationMode(0777));
    TargetPath = target;
}

void TemporaryTarget::Commit()
{
    if (std::rename(Temporary.c_str(), TargetPath.c_str()) != 0) {
        // The reason is saved first, because the removal in Discard can overwrite errno.
        const int error = errno;
        Discard();
        Fail(SystemReason(error));
    }
    TemporaryFiles::Forget(CleanupSlot);
    CleanupSlot = -1;
    Temporary.clear();
}

void TemporaryTarget::Discard()
{
    if (Temporary.empty()) {
        return;
    }
    std::error_code ignored;
    // remove_all takes a file or a whole directory. Its errors are dropped, as Discard also runs
    // in the destructor and while another failure is being reported.
    std::filesystem::remove_all(Temporary, ignored);
    TemporaryFiles::Forget(CleanupSlot);
    CleanupSlot = -1;
    Temporary.clear();
}

} // namespace pelloria
