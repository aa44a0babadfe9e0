// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// A new file or folder beside the output it is to become. Its name is short and of
// its own, .pelloria-HHHHHHHHHHHHHHHH-XXXXXX (a hash of the output's name, then a
// random suffix), so that it fits in the folder whatever the output's length and
// still renames into place; the hash lets a later run find what one that was
// killed left of a given output (StaleTemporaries). It gets the permissions any new file or folder
// gets there: the system applies the umask, which is never changed. Remove, the
// destructor or the end of the program by TemporaryFiles::End removes it, a folder
// with the files in it, unless Placed said that it has become the output. Call
// Placed under a TemporaryFiles::Hold together with the rename.
class TemporarySibling {
public:
    enum class Kind { File, Folder };

    TemporarySibling() = default;
    ~TemporarySibling();
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    // Creates it beside `target` and returns a descriptor the caller closes: a
    // file open for writing, a folder open for reading. -1 with errno on failure.
    int Create(const std::string& target, Kind kind);
    // Empty when there is none.
    const std::string& Path() const { return TemporaryPath; }
    // What the temporaries of an output named `fileName` (no folder) begin with.
    static std::string PrefixFor(const std::string& fileName);
    void Placed();
    void Remove();

private:
    std::string TemporaryPath;
    Kind What = Kind::File;
    int Ticket = -1;
};

} // namespace pelloria
