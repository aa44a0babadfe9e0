#pragma once

#include <string>

namespace pelloria {

// An output that appears whole at its path or not at all, for writers that need a
// real file name (libav) or a whole directory: Open makes a temporary file or
// directory beside the target, Commit renames it into place. Until then a failure,
// the destructor or an interrupt removes it. A directory target must be missing or
// empty. Failures throw CliError naming `option`, with the system's reason.
class TemporaryTarget {
public:
    enum class Kind { File, Directory };

    TemporaryTarget(std::string option, std::string target, Kind kind);
    ~TemporaryTarget();
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;

    void Open();
    // The name to write to, valid after Open.
    const std::string& Path() const { return Temporary; }
    const std::string& Target() const { return TargetPath; }
    void Commit();

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void OpenFile();
    void OpenDirectory();
    void Discard();

    std::string Option;
    std::string TargetPath;
    Kind What;
    std::string Temporary;
    int CleanupSlot = -1;
};

} // namespace pelloria
