// SPDX-License-Identifier: MIT
#include "files/GrowingFile.h"

#include "files/OutputFile.h"
#include "files/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace pelloria {

// Writes a file whole once, then adds lines to its end, syncing each before Append returns. Start
// comes first, then any number of Append calls, then Finish; the open descriptor marks the time
// between.
GrowingFile::GrowingFile(std::string option, std::string path)
    : OutputTarget(option, path, false), Option(std::move(option))
{
}

GrowingFile::~GrowingFile()
{
    Abandon();
}

void GrowingFile::Abandon()
{
    if (Descriptor >= 0) {
        ::close(Descriptor);
        Descriptor = -1;
    }
}

void GrowingFile::Start(std::string_view text)
{
    if (Descriptor >= 0) {
        throw std::logic_error("GrowingFile: started twice");
    }
    // A device or a pipe would be written through rather than replaced, and could
    // not be read back.
    struct stat target {};
    if (::stat(Path().c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        Fail(S_ISDIR(target.st_mode) ? "it is a directory" : "it is not a regular file");
    }
    OutputFile whole(Option, Path());
    whole.Write(text);
    whole.Commit();
    // Opened after the commit, so that lines go to the file now at this path and not to one it
    // replaced.
    Descriptor = ::open(Path().c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (Descriptor < 0) {
        FailWithErrno(errno);
    }
}

void GrowingFile::Append(std::string_view line)
{
    const TemporaryFiles::Hold hold;
    if (Descriptor < 0) {
        throw std::logic_error("GrowingFile: appended to before Start or after Finish");
    }
    const char* data = line.data();
    std::size_t size = line.size();
    // A write may take just part of the data: if 60 of 100 bytes go out, the next call sends the
    // other 40.
    while (size > 0) {
        const std::int64_t written = SystemWrite(Descriptor, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing sets no errno and could repeat for ever, so it is reported as EIO.
        if (written <= 0) {
            FailWithErrno(written == 0 ? EIO : errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    if (SystemSync(Descriptor) != 0) {
        FailWithErrno(errno);
    }
}

void GrowingFile::Finish()
{
    // Cleared before closing, so that if this throws, the destructor does not close the same
    // number again.
    const int descriptor = Descriptor;
    Descriptor = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR) {
        FailWithErrno(errno);
    }
}

} // namespace pelloria
