// SPDX-License-Identifier: MIT
#pragma once

#include "files/OutputTarget.h"
#include "files/TemporarySibling.h"

#include <string>

namespace pelloria {

// A folder output that appears whole at its path or not at all, for a writer that
// fills it with files by name. Open makes a temporary folder beside the target
// (TemporarySibling); Commit syncs the files in it, several at once, and the folder
// itself, then renames it into place and syncs the folder that holds it. Until then a failure or
// destroying an uncommitted output removes it with its files. The target must be missing or an
// empty folder; a link is followed as for OutputFile, and the folder's permissions are kept. A
// failure throws CliError with one line naming `option`, the path and the reason.
class OutputFolder : public OutputTarget {
public:
    OutputFolder(std::string option, std::string path);
    ~OutputFolder() override;

    // Creates the temporary folder, so that a bad path fails before any work.
    void Open();
    // After Open, the folder to fill until Commit.
    const std::string& StagedPath() const { return Temporary.Path(); }
    // After Open, writes a new file `name` of `bytes` into the folder; it is synced
    // at Commit.
    void WriteFile(const std::string& name, const std::string& bytes);
    // Syncs each file and the folder; Commit then puts it in place.
    void Finish() override;

protected:
    void Abandon() override;
    std::string MoveIntoPlace() override;

private:
    void SyncFiles();

    int Descriptor = -1;
    TemporarySibling Temporary;
    std::string ReplacedPath;
};

} // namespace pelloria
