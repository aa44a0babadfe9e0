/*
 * Turns failures on an output path into CliError messages that name the option and the path, and
 * passes write, fsync and rename on to the system. Followed resolves links and checks write
 * permission, handing a failure's errno to FailWithErrno, which puts it into words for Fail. Fail
 * calls Abandon before it throws.
 */
#include "OutputTarget.h"

#include "CliError.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace pelloria {

// Without standardOutput, a path of "-" is an ordinary file name.
OutputTarget::OutputTarget(std::string option, std::string path, bool standardOutput)
    : Option(std::move(option)), TargetPath(std::move(path)),
      StandardOutput(standardOutput && TargetPath == "-")
{
}

std::int64_t OutputTarget::SystemWrite(int descriptor, const char* data, std::size_t size)
{
    return ::write(descriptor, data, size);
}

int OutputTarget::SystemSync(int descriptor)
{
    return ::fsync(descriptor);
}

int OutputTarget::SystemRename(const char* from, const char* to)
{
    return ::rename(from, to);
}

void OutputTarget::Fail(const std::string& reason)
{
    Abandon();
    if (StandardOutput) {
        throw CliError(Option + ": cannot write standard output: " + reason);
    }
    throw CliError(Option + ": cannot write '" + TargetPath + "': " + reason);
}

void OutputTarget::FailWithErrno(int error)
{
    Fail(std::generic_category().message(error));
}

// The path must exist, since realpath fails otherwise.
std::string OutputTarget::Followed(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        FailWithErrno(errno);
    }
    std::string real(resolved);
    std::free(resolved);
    if (::access(real.c_str(), W_OK) != 0) {
        FailWithErrno(errno);
    }
    return real;
}

} // namespace pelloria
