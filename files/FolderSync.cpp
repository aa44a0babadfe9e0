// SPDX-License-Identifier: MIT
#include "files/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace pelloria {

// Opens the folder that holds a path and syncs it, treating "not supported" as success.
int SyncFolderOf(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part and lies in the current folder.
    if (folder.empty()) {
        folder = ".";
    }
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return -1;
    }
    int result = ::fsync(descriptor);
    // close may change errno, so the value from fsync is kept and put back.
    const int error = errno;
    ::close(descriptor);
    if (result != 0 && (error == EINVAL || error == ENOTSUP)) {
        result = 0;
    }
    errno = error;
    return result;
}

} // namespace pelloria
