// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

// What every output shares: the option and path that its failures name, and the
// system calls that can fail once it is open, behind one seam so that a test can
// make any of them fail.
class OutputTarget {
public:
    // `standardOutput`: the path "-" stands for standard output.
    OutputTarget(std::string option, std::string path, bool standardOutput);
    virtual ~OutputTarget() = default;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    const std::string& Path() const { return TargetPath; }

    // Writes what is left and syncs it: everything that can fail before the
    // output is put in place. Nothing may be written after it.
    virtual void Finish() = 0;
    // Finish, then puts the output in place and syncs the folder that holds it.
    void Commit();
    // The program's last outputs (null ones skipped), committed as a set: every
    // one is finished before any is put in place, so that a failure or an
    // interrupt before that leaves every old file as it was. Then they are renamed
    // under one TemporaryFiles::Hold, after which an interrupt is let pass. A
    // folder that cannot be synced then is reported; the new file stays in place.
    static void CommitLast(const std::vector<OutputTarget*>& outputs);

    // Where a new output named `path` is made: a link that names nothing yet is
    // followed to the name it gives, as the shell's `>` does. "" with errno set
    // when a link cannot be read or the links loop.
    static std::string LinkEnd(const std::string& path);

    // Removes what is unfinished; nothing may be written after it.
    void Discard() { Abandon(); }
    // Removes what is unfinished and throws CliError with one line naming the
    // option, the path and `reason`. Nothing may be written after it.
    [[noreturn]] void Fail(const std::string& reason);

protected:
    // Each returns what the call returns and sets errno as it does.
    virtual std::int64_t SystemWrite(int descriptor, const char* data, std::size_t size);
    virtual int SystemSync(int descriptor);
    virtual int SystemRename(const char* from, const char* to);
    // Syncs the folder `path` is in, so that a rename there survives a power cut.
    virtual int SystemSyncFolderOf(const std::string& path);

    // After Finish, under a TemporaryFiles::Hold: renames the output into place
    // and returns its path, or "" when it was written where it is.
    virtual std::string MoveIntoPlace() = 0;

    // Closes and removes what Fail leaves unfinished.
    virtual void Abandon() = 0;

    [[noreturn]] void FailWithErrno(int error);
    // The existing `path` with its links followed, where a replacement is made.
    // Replacing is refused where writing is.
    std::string Followed(const std::string& path);
    // LinkEnd for a `path` that names nothing yet.
    std::string FollowedNew(const std::string& path);

private:
    static void CommitSet(const std::vector<OutputTarget*>& outputs, bool last);

    std::string Option;
    std::string TargetPath;
    bool StandardOutput;
};

} // namespace pelloria
