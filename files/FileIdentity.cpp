// SPDX-License-Identifier: MIT
#include "files/FileIdentity.h"

#include "files/OutputTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace pelloria {

namespace {

// Gives a path a key that is equal for two names of the same file. What exists is keyed by device
// and inode, so links to it agree; other paths are keyed by their resolved spelling.
FileIdentity FromStat(const struct stat& info)
{
    return {"inode:" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino),
            !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)};
}

} // namespace

FileIdentity FileIdentity::Of(const std::string& path)
{
    struct stat info {};
    if (path == "-") {
        if (::fstat(STDOUT_FILENO, &info) == 0) {
            return FromStat(info);
        }
        return {"-", true};
    }
    if (::stat(path.c_str(), &info) == 0) {
        return FromStat(info);
    }
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string end = OutputTarget::LinkEnd(path);
    fs::path absolute = fs::absolute(end.empty() ? path : end, error);
    if (error) {
        absolute = path;
    }
    // Resolves the folders that exist and tidies the rest, so a linked folder gives no second key.
    fs::path canonical = fs::weakly_canonical(absolute, error);
    if (error) {
        canonical = absolute.lexically_normal();
    }
    std::string key = canonical.string();
    // "new/" and "new" get one key, while "/" stays whole.
    while (key.size() > 1 && key.back() == '/') {
        key.pop_back();
    }
    return {"path:" + key, false};
}

} // namespace pelloria
