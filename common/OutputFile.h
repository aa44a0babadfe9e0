#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class QSaveFile;

namespace pelloria {

// An output that appears whole or not at all: the text goes to a temporary file
// beside the target, which Commit renames into place. Destroying an uncommitted
// file removes the temporary file. The path "-" writes straight to `standardOutput`
// when one is given. Failures throw CliError naming `option`.
class OutputFile {
public:
    OutputFile(std::string option, std::string path, std::ostream* standardOutput = nullptr);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file now, so that a bad path fails before any work.
    void Open();
    void Write(std::string_view text);
    void Commit();

    const std::string& Path() const { return TargetPath; }

private:
    void Flush();
    [[noreturn]] void Fail(const std::string& reason) const;

    static constexpr std::size_t BufferLimit = 1 << 16;

    std::string Option;
    std::string TargetPath;
    std::ostream* StandardOutput;
    std::unique_ptr<QSaveFile> File;
    std::string Buffer;
};

} // namespace pelloria
