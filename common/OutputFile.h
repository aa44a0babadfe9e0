#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace pelloria {

// The one way the programs write an output, so that it is whole or absent and
// every failure is reported.
//
// - A regular file, or a path that does not exist yet: the text goes to a new
//   temporary file beside the target, which Commit syncs and renames into place.
//   Until then the old file is untouched; a failure, destroying an uncommitted
//   output or ending the program by a signal (TemporaryFiles) removes the
//   temporary file. A symbolic link is followed, and its
//   target is replaced; the old file's permissions are kept.
// - An existing file that is not regular (a character device, a named pipe) and
//   the names of open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, as
//   made by `>(...)`): written directly, as `tee` would, and never replaced.
// - "-" with `standardOutput` given: written to that stream.
//
// Every write, the final flush and the commit are checked. A failure throws
// CliError with one line naming `option`, the path and the system's reason.
class OutputFile {
public:
    OutputFile(std::string option, std::string path, std::ostream* standardOutput = nullptr);
    virtual ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the target now (for a file, creates the temporary file), so that a bad
    // path fails before any work. Write opens it when this was not called.
    void Open();
    void Write(std::string_view text);
    // Writes what is buffered and puts the output in place. Nothing may be
    // written after it.
    void Commit();

    const std::string& Path() const { return TargetPath; }

protected:
    // The system calls that can fail once the output is open, behind one seam so
    // that a test can make any of them fail. Each returns what the call returns
    // and sets errno as it does.
    virtual std::int64_t SystemWrite(int descriptor, const char* data, std::size_t size);
    virtual int SystemSync(int descriptor);
    virtual int SystemRename(const char* from, const char* to);

private:
    enum class Mode { Closed, Stream, Direct, Replace, Done };

    void OpenDirect(int flags);
    void OpenReplacement(const std::string& target);
    void Flush();
    void WriteAll(const char* data, std::size_t size);
    [[noreturn]] void FailStream();
    // Closes the descriptor and removes the temporary file, if any.
    void Discard();
    [[noreturn]] void Fail(const std::string& reason);
    [[noreturn]] void FailWithErrno(int error);

    static constexpr std::size_t BufferLimit = 1 << 16;

    std::string Option;
    std::string TargetPath;
    std::ostream* StandardOutput;
    Mode State = Mode::Closed;
    int Descriptor = -1;
    std::string TemporaryPath;
    int Ticket = -1;
    std::string ReplacedPath;
    std::string Buffer;
};

} // namespace pelloria
