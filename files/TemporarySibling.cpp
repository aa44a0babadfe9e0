// SPDX-License-Identifier: MIT
#include "files/TemporarySibling.h"

#include "files/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace pelloria {

namespace {

// Makes a uniquely named file or folder next to a target and deletes it again unless it was
// placed. Create joins a prefix hashed from the target's name to a random suffix, creates the
// entry and registers it with TemporaryFiles; Placed and Remove both clear the path and give the
// ticket back. An empty TemporaryPath means that nothing is owned, so a repeated Remove, as from
// the destructor, does nothing.
std::string RandomSuffix()
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The array's size counts its closing NUL, so the last letter is at size - 2: 63 bytes give
    // the indices 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(Letters) - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += Letters[pick(generator)];
    }
    return suffix;
}

// Creates `path` as a new file or folder; the mode is the one a plain creation
// asks for, which the system narrows by the umask.
int CreateNew(const std::string& path, TemporarySibling::Kind kind)
{
    if (kind == TemporarySibling::Kind::File) {
        // O_EXCL makes a name already taken fail with EEXIST, as mkdir does by itself; Create
        // relies on that to try another name.
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        return -1;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        // rmdir may overwrite errno, and the caller needs the reason open failed.
        const int error = errno;
        ::rmdir(path.c_str());
        errno = error;
    }
    return descriptor;
}

// FNV-1a, 64 bits: fixed across builds and machines, as a name left on disk must be.
std::uint64_t NameHash(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        // Through unsigned char, as a plain char is signed on some machines and a byte above 127
        // would then hash differently there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string TemporarySibling::PrefixFor(const std::string& fileName)
{
    // Sixteen hex digits and the closing NUL; leading zeros are kept, so every prefix has 27
    // characters.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(NameHash(fileName)));
    return std::string(".pelloria-") + hex + "-";
}

TemporarySibling::~TemporarySibling()
{
    Remove();
}

int TemporarySibling::Create(const std::string& target, Kind kind)
{
    // An object used again first drops its earlier temporary, which it could no longer name
    // afterwards.
    Remove();
    const std::filesystem::path whole(target);
    const std::filesystem::path folder = whole.parent_path();
    const std::string prefix = PrefixFor(whole.filename().string());
    const TemporaryFiles::Hold hold;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + RandomSuffix();
        // A bare target such as "out.csv" has no parent folder, and its temporary goes in the
        // working directory.
        const std::string path = folder.empty() ? name : (folder / name).string();
        const int descriptor = CreateNew(path, kind);
        if (descriptor >= 0) {
            TemporaryPath = path;
            What = kind;
            Ticket = TemporaryFiles::Track(path, kind == Kind::Folder);
            return descriptor;
        }
        // Only a taken name is worth another try; a missing folder or a refused permission would
        // fail each time.
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void TemporarySibling::Placed()
{
    TemporaryPath.clear();
    // The ticket is -1 afterwards, which Forget ignores.
    TemporaryFiles::Forget(std::exchange(Ticket, -1));
}

void TemporarySibling::Remove()
{
    if (TemporaryPath.empty()) {
        return;
    }
    // Held over both the deletion and Forget; a caller that already has a Hold may still call
    // this, as the lock is recursive.
    const TemporaryFiles::Hold hold;
    if (What == Kind::Folder) {
        std::error_code ignored;
        std::filesystem::remove_all(TemporaryPath, ignored);
    } else {
        ::unlink(TemporaryPath.c_str());
    }
    TemporaryPath.clear();
    TemporaryFiles::Forget(std::exchange(Ticket, -1));
}

} // namespace pelloria
