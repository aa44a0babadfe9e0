// SPDX-License-Identifier: MIT
#include "files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace pelloria {

namespace {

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
    // A process may also name its own descriptors by its number: for process 42, "/proc/42/fd/3"
    // gives 3.
    const std::string ownProc = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                      std::string("/proc/thread-self/fd/"), ownProc}) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
            int descriptor = -1;
            const char* first = path.data() + prefix.size();
            const char* last = path.data() + path.size();
            const auto [end, error] = std::from_chars(first, last, descriptor);
            // The whole rest of the name must be a number: "/dev/fd/3" gives 3, while "/dev/fd/3x"
            // stops short of `last` and "/dev/fd/-1" is negative, so both end at -1 and are
            // treated as ordinary paths.
            if (error == std::errc() && end == last && descriptor >= 0) {
                return descriptor;
            }
        }
    }
    return -1;
}

} // namespace

// The stream is kept only when the path is "-", so Open can take a non-null StandardOutput alone
// as the sign to use it. Without a stream, "-" is an ordinary file name.
OutputFile::OutputFile(std::string option, std::string path, std::ostream* standardOutput)
    : OutputTarget(std::move(option), std::move(path), standardOutput != nullptr),
      StandardOutput(Path() == "-" ? standardOutput : nullptr)
{
}

OutputFile::~OutputFile()
{
    // Called here because virtual calls no longer reach this class once the base destructor runs.
    Abandon();
}

void OutputFile::Abandon()
{
    if (Descriptor >= 0) {
        ::close(Descriptor);
        Descriptor = -1;
    }
    Temporary.Remove();
    // From here Write and Finish throw, and MoveIntoPlace has nothing to rename.
    State = Mode::Done;
    Buffer.clear();
}

const std::string& OutputFile::StagedPath() const
{
    if (State != Mode::Direct && State != Mode::Replace) {
        throw std::logic_error("OutputFile: no staged path before Open");
    }
    return State == Mode::Replace ? Temporary.Path() : Path();
}

void OutputFile::Open()
{
    // Write and Finish call this too, so a repeated call must do nothing.
    if (State != Mode::Closed) {
        return;
    }
    if (StandardOutput != nullptr) {
        State = Mode::Stream;
        return;
    }
    if (const int named = DescriptorNamedBy(Path()); named >= 0) {
        // Closing the copy later leaves the program's own descriptor open.
        Descriptor = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
        if (Descriptor < 0) {
            FailWithErrno(errno);
        }
        State = Mode::Direct;
        return;
    }
    struct stat target {};
    // stat follows links, so ENOENT also covers a link whose target does not exist yet;
    // FollowedNew finds the name to create.
    if (::stat(Path().c_str(), &target) != 0) {
        if (errno != ENOENT) {
            FailWithErrno(errno);
        }
        OpenReplacement(FollowedNew(Path()));
        return;
    }
    if (S_ISDIR(target.st_mode)) {
        Fail("it is a directory");
    }
    if (!S_ISREG(target.st_mode)) {
        // Neither O_CREAT nor O_TRUNC: the target exists already and is not a regular file.
        OpenDirect(O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return;
    }
    // The link's target is replaced, not the link.
    OpenReplacement(Followed(Path()));
    // Set on the temporary before the rename, so the new file never stands at the target with
    // other permissions. The mask drops the file type: 0100640 becomes 0640.
    if (::fchmod(Descriptor, target.st_mode & 07777) != 0) {
        FailWithErrno(errno);
    }
}

void OutputFile::OpenDirect(int flags)
{
    Descriptor = ::open(Path().c_str(), flags);
    if (Descriptor < 0) {
        FailWithErrno(errno);
    }
    State = Mode::Direct;
}

void OutputFile::OpenReplacement(const std::string& target)
{
    Descriptor = Temporary.Create(target, TemporarySibling::Kind::File);
    if (Descriptor < 0) {
        FailWithErrno(errno);
    }
    ReplacedPath = target;
    State = Mode::Replace;
}

void OutputFile::Write(std::string_view text)
{
    if (State == Mode::Done || State == Mode::Finished) {
        throw std::logic_error("OutputFile: written after Commit");
    }
    Open();
    Buffer.append(text);
    // The text is appended first and then flushed as a whole: 10 bytes added to 65530 make 65540,
    // past the limit of 65536, and all of them go out.
    if (Buffer.size() >= BufferLimit) {
        Flush();
    }
}

void OutputFile::Flush()
{
    if (State == Mode::Stream) {
        // Cleared so that FailStream does not report a stale reason from an earlier call.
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
    while (size > 0) {
        // One call may take only part of the data; the loop goes on from where it stopped.
        const std::int64_t written = SystemWrite(Descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailWithErrno(errno);
        }
        if (written == 0) {
            // A write that takes nothing and sets no error would otherwise repeat forever.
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
    if (error != 0) {
        FailWithErrno(error);
    }
    Fail("the stream reported an error");
}

void OutputFile::Finish()
{
    if (State == Mode::Done || State == Mode::Finished) {
        throw std::logic_error("OutputFile: committed twice");
    }
    // An output that was never written is opened here, so committing it still makes an empty file.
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
    // Only a replacement is synced; fsync refuses targets such as pipes.
    if (State == Mode::Replace && SystemSync(Descriptor) != 0) {
        FailWithErrno(errno);
    }
    // Forgotten before the close, so that Abandon, run by a failure, does not close the same
    // number again when another thread may have been given it.
    const int descriptor = Descriptor;
    Descriptor = -1;
    if (::close(descriptor) != 0 && errno != EINTR) {
        FailWithErrno(errno);
    }
    // Only a replacement still needs its rename. A direct output is done, so MoveIntoPlace returns
    // "" for it and CommitSet syncs no folder.
    State = State == Mode::Replace ? Mode::Finished : Mode::Done;
}

std::string OutputFile::MoveIntoPlace()
{
    if (State != Mode::Finished) {
        return "";
    }
    if (SystemRename(Temporary.Path().c_str(), ReplacedPath.c_str()) != 0) {
        FailWithErrno(errno);
    }
    Temporary.Placed();
    State = Mode::Done;
    return ReplacedPath;
}

} // namespace pelloria
