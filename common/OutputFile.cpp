/*
 * Buffers text and sends it to a sink chosen when the output opens: the caller's stream, a
 * descriptor written directly, or a temporary file later renamed over the target. Write opens on
 * demand and hands the buffer on once it reaches 65536 bytes; Commit sends the rest, then flushes
 * the stream, or closes the descriptor and renames a replacement. State leaves Closed on opening
 * and ends in Done, after which Write and Commit throw logic_error. A failed step goes through
 * Fail, which releases the descriptor and temporary file before it throws CliError.
 */
#include "OutputFile.h"

#include "CliError.h"
#include "TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace pelloria {

namespace {

std::string Reason(int error)
{
    return std::generic_category().message(error);
}

// The descriptor that a name such as /dev/stdout or /proc/self/fd/3 stands for,
// or -1. Opening such a name anew would lose the descriptor's offset and append
// mode; a copy of the descriptor keeps them, as the shell's redirection set them.
int DescriptorNamedBy(const std::string& path)
{
    if (path == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (path == "/dev/stderr") {
        return STDERR_FILENO;
    }
    const std::string ownProc = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                      std::string("/proc/thread-self/fd/"), ownProc}) {
        // A bare prefix with no number after it is not a descriptor name, hence the strict
        // comparison.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
            int descriptor = -1;
            const char* first = path.data() + prefix.size();
            const char* last = path.data() + path.size();
            const auto [end, error] = std::from_chars(first, last, descriptor);
            // The whole remainder must be a number: /dev/fd/3 gives 3, but /dev/fd/3x stops before
            // the end and /dev/fd/-1 is negative, so both are treated as ordinary paths.
            if (error == std::errc() && end == last && descriptor >= 0) {
                return descriptor;
            }
        }
    }
    return -1;
}

std::string RandomSuffix()
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // sizeof counts the terminating null: 62 characters make 63 bytes, so the last valid index is
    // 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(Letters) - 2);
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) {
        suffix += Letters[pick(generator)];
    }
    return suffix;
}

} // namespace

OutputFile::OutputFile(std::string option, std::string path, std::ostream* standardOutput)
    : Option(std::move(option)), TargetPath(std::move(path)),
      StandardOutput(TargetPath == "-" ? standardOutput : nullptr)
{
}

OutputFile::~OutputFile()
{
    Discard();
}

std::int64_t OutputFile::SystemWrite(int descriptor, const char* data, std::size_t size)
{
    return ::write(descriptor, data, size);
}

int OutputFile::SystemSync(int descriptor)
{
    return ::fsync(descriptor);
}

int OutputFile::SystemRename(const char* from, const char* to)
{
    return ::rename(from, to);
}

void OutputFile::Discard()
{
    // Each resource is marked as gone once released, so a second call, such as the destructor's
    // after Fail, does nothing.
    if (Descriptor >= 0) {
        ::close(Descriptor);
        Descriptor = -1;
    }
    if (!TemporaryPath.empty()) {
        ::unlink(TemporaryPath.c_str());
        TemporaryPath.clear();
        // The path stays tracked until it is unlinked, so a signal in between still finds it.
        TemporaryFiles::Forget(std::exchange(Ticket, -1));
    }
}

void OutputFile::Fail(const std::string& reason)
{
    Discard();
    // A later Write or Commit then throws instead of opening the target again.
    State = Mode::Done;
    Buffer.clear();
    if (StandardOutput != nullptr) {
        throw CliError(Option + ": cannot write standard output: " + reason);
    }
    throw CliError(Option + ": cannot write '" + TargetPath + "': " + reason);
}

void OutputFile::FailWithErrno(int error)
{
    Fail(Reason(error));
}

void OutputFile::Open()
{
    if (State != Mode::Closed) {
        return;
    }
    if (StandardOutput != nullptr) {
        State = Mode::Stream;
        return;
    }
    // This comes before stat, which follows the name to what it refers to: with standard output
    // redirected to a regular file, that file would be replaced rather than written through the
    // descriptor.
    if (const int named = DescriptorNamedBy(TargetPath); named >= 0) {
        // The copy is this object's own to close, which leaves the caller's descriptor open.
        Descriptor = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
        if (Descriptor < 0) {
            FailWithErrno(errno);
        }
        State = Mode::Direct;
        return;
    }
    struct stat target {};
    if (::stat(TargetPath.c_str(), &target) != 0) {
        if (errno != ENOENT) {
            FailWithErrno(errno);
        }
        OpenReplacement(TargetPath);
        return;
    }
    if (S_ISDIR(target.st_mode)) {
        Fail("it is a directory");
    }
    if (!S_ISREG(target.st_mode)) {
        OpenDirect(O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return;
    }
    // The link's target is replaced, not the link.
    char* resolved = ::realpath(TargetPath.c_str(), nullptr);
    if (resolved == nullptr) {
        FailWithErrno(errno);
    }
    const std::string real(resolved);
    std::free(resolved);
    // A rename needs write permission on the folder only, so without this check a read-only file
    // would be replaced.
    if (::access(real.c_str(), W_OK) != 0) {
        FailWithErrno(errno);
    }
    OpenReplacement(real);
    // The temporary file was created under the umask; fchmod ignores the umask and restores the
    // old bits. The mask drops the file type: 0100640 becomes 0640.
    if (::fchmod(Descriptor, target.st_mode & 07777) != 0) {
        FailWithErrno(errno);
    }
}

void OutputFile::OpenDirect(int flags)
{
    Descriptor = ::open(TargetPath.c_str(), flags);
    if (Descriptor < 0) {
        FailWithErrno(errno);
    }
    State = Mode::Direct;
}

void OutputFile::OpenReplacement(const std::string& target)
{
    // O_EXCL makes a name already taken fail with EEXIST, and only that failure is retried with a
    // new suffix. The suffix is added to the target's own path, so both names share a folder and
    // the rename stays within one file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = target + RandomSuffix();
        Descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Descriptor >= 0) {
            TemporaryPath = temporary;
            // The ticket may be -1 when no slot is free; Discard still removes the file, but a
            // signal would not.
            Ticket = TemporaryFiles::Track(temporary);
            ReplacedPath = target;
            State = Mode::Replace;
            return;
        }
        if (errno != EEXIST) {
            FailWithErrno(errno);
        }
    }
    FailWithErrno(EEXIST);
}

void OutputFile::Write(std::string_view text)
{
    if (State == Mode::Done) {
        throw std::logic_error("OutputFile: written after Commit");
    }
    Open();
    Buffer.append(text);
    // The limit is a threshold and not a cap: one text of 100000 bytes is buffered whole and then
    // sent.
    if (Buffer.size() >= BufferLimit) {
        Flush();
    }
}

void OutputFile::Flush()
{
    if (State == Mode::Stream) {
        // Clearing errno lets FailStream tell a reason left by this write from an older one.
        errno = 0;
        StandardOutput->write(Buffer.data(), static_cast<std::streamsize>(Buffer.size()));
        if (!*StandardOutput) {
            FailStream();
        }
    } else {
        WriteAll(Buffer.data(), Buffer.size());
    }
    Buffer.clear();
}

void OutputFile::WriteAll(const char* data, std::size_t size)
{
    // A write may take only part of the data: if 4 of 10 bytes go out, the next round starts at
    // the fifth with 6 left. An interrupted call is repeated unchanged.
    while (size > 0) {
        const std::int64_t written = SystemWrite(Descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailWithErrno(errno);
        }
        // Repeating a write that makes no progress could loop forever, so it counts as an
        // input/output error.
        if (written == 0) {
            FailWithErrno(EIO);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void OutputFile::FailStream()
{
    // The standard streams fail on the system's write, which leaves its reason.
    const int error = errno;
    Fail(error != 0 ? Reason(error) : std::string("the stream reported an error"));
}

void OutputFile::Commit()
{
    if (State == Mode::Done) {
        throw std::logic_error("OutputFile: committed twice");
    }
    // An output that was never written to is still opened here, so committing it yields an empty
    // file.
    Open();
    Flush();
    if (State == Mode::Stream) {
        errno = 0;
        StandardOutput->flush();
        if (!*StandardOutput) {
            FailStream();
        }
        State = Mode::Done;
        return;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file. Direct outputs are not synced, since pipes and terminals do not support
    // it.
    if (State == Mode::Replace && SystemSync(Descriptor) != 0) {
        FailWithErrno(errno);
    }
    // The member is cleared first so that Discard, after a failed close, does not close the same
    // number again, which another thread may have reused by then.
    const int descriptor = Descriptor;
    Descriptor = -1;
    if (::close(descriptor) != 0 && errno != EINTR) {
        FailWithErrno(errno);
    }
    if (State == Mode::Replace) {
        if (SystemRename(TemporaryPath.c_str(), ReplacedPath.c_str()) != 0) {
            FailWithErrno(errno);
        }
        // TemporaryPath is kept until the rename succeeds, so a failed rename still removes the
        // file.
        TemporaryPath.clear();
        TemporaryFiles::Forget(std::exchange(Ticket, -1));
    }
    State = Mode::Done;
}

} // namespace pelloria
