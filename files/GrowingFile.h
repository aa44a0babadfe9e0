// SPDX-License-Identifier: MIT
#pragma once

#include "files/OutputTarget.h"

#include <string>
#include <string_view>

namespace pelloria {

// An output that is in place from its start and grows by whole lines, each synced
// as it is added, so that what a crash or a kill leaves is every line added but
// perhaps a torn last one; a reader ignores that. It is kept whatever becomes of
// the program: it is what a later run reads back.
//
// Start puts the first text in place whole, as an OutputFile commits one (a
// temporary beside it, synced, renamed, the folder synced), replacing the file the
// path names; only a regular file, or a path that names none yet, is taken.
// Failures throw CliError with one line naming the option, the path and the
// system's reason.
class GrowingFile : public OutputTarget {
public:
    GrowingFile(std::string option, std::string path);
    ~GrowingFile() override;

    void Start(std::string_view text);
    // Adds `line` at the end and syncs it. Safe from any thread: under a
    // TemporaryFiles::Hold, so that the lines of two threads never mix and an
    // interrupt never ends the program in the middle of one.
    void Append(std::string_view line);
    // Closes it; every line is already synced.
    void Finish() override;

protected:
    // Closes it and leaves it in place.
    void Abandon() override;
    std::string MoveIntoPlace() override { return ""; }

private:
    std::string Option;
    int Descriptor = -1;
};

} // namespace pelloria
