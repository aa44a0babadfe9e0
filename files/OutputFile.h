// SPDX-License-Identifier: MIT
#pragma once

#include "files/OutputTarget.h"
#include "files/TemporarySibling.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace pelloria {

// The one way the programs write an output file, so that it is whole or absent
// and every failure is reported.
//
// - A regular file, or a path that does not exist yet: the output goes to a new
//   temporary file beside the target (TemporarySibling), which Commit syncs and
//   renames into place. Until then the old file is untouched; a failure or
//   destroying an uncommitted output removes the temporary file. A symbolic link
//   is followed, and its target is replaced, or made if it does not exist yet;
//   the old file's permissions are kept.
// - An existing file that is not regular (a character device, a named pipe) and
//   the names of open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, as
//   made by `>(...)`): written directly, as `tee` would, and never replaced.
// - "-" with `standardOutput` given: written to that stream.
//
// The text comes through Write, or a writer that needs a name (libav) writes the
// file StagedPath names. Every write, the final flush, the commit and the sync of
// the folder it lands in are checked.
// A failure throws CliError with one line naming `option`, the path and the
// system's reason.
class OutputFile : public OutputTarget {
public:
    OutputFile(std::string option, std::string path, std::ostream* standardOutput = nullptr);
    ~OutputFile() override;

    // Opens the target now (for a file, creates the temporary file), so that a bad
    // path fails before any work. Write opens it when this was not called.
    void Open();
    void Write(std::string_view text);
    // Writes what is buffered and syncs it; Commit then puts it in place.
    void Finish() override;

    // After Open, the name to write under until Commit: the temporary file, or
    // the target itself where it is written directly.
    const std::string& StagedPath() const;

protected:
    void Abandon() override;
    std::string MoveIntoPlace() override;

private:
    // Finished: written and synced, waiting to be renamed into place.
    enum class Mode { Closed, Stream, Direct, Replace, Finished, Done };

    void OpenDirect(int flags);
    void OpenReplacement(const std::string& target);
    void Flush();
    void WriteAll(const char* data, std::size_t size);
    [[noreturn]] void FailStream();

    static constexpr std::size_t BufferLimit = 1 << 16;

    std::ostream* StandardOutput;
    Mode State = Mode::Closed;
    int Descriptor = -1;
    TemporarySibling Temporary;
    std::string ReplacedPath;
    std::string Buffer;
};

} // namespace pelloria
