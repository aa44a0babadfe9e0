// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace pelloria {

// A folder of the fuzz target's own, for readers that take a path: each input is
// written to a real file there, as the program would find it. Removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelloria-fuzz.XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        Folder = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (Folder / name).string(); }

    // Writes `text` to the file `name`, in place of what it held; returns its path.
    std::string Write(const std::string& name, std::string_view text) const
    {
        const std::filesystem::path path = Folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::abort();
        }
        return path.string();
    }

private:
    std::filesystem::path Folder;
};

} // namespace pelloria
