// SPDX-License-Identifier: MIT
#include "files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pelloria {

// Opens a path in the constructor, keeps the descriptor only for a regular file and serves its
// bytes through Read; a failed open is left in the status and reason for the caller to check, not
// thrown.
InputFile::InputFile(const std::string& path)
{
    // O_NONBLOCK: opening a named pipe waits for a writer otherwise.
    Descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Descriptor < 0) {
        Current = errno == ENOENT ? State::Missing : State::Failed;
        Reason = std::strerror(errno);
        return;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read. On failure
    // Current stays Failed.
    if (::fstat(Descriptor, &info) != 0) {
        Reason = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        Current = State::NotRegular;
        Reason = "not a regular file";
    } else {
        Current = State::Open;
        return;
    }
    ::close(Descriptor);
    Descriptor = -1;
}

InputFile::~InputFile()
{
    if (Descriptor >= 0) {
        ::close(Descriptor);
    }
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    // With nothing open, the stored reason becomes the exception's text.
    if (Descriptor < 0) {
        throw std::system_error(EBADF, std::generic_category(), Reason);
    }
    while (true) {
        // May give fewer bytes than asked for before the end.
        const ssize_t got = ::read(Descriptor, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

} // namespace pelloria
