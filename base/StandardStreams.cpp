// SPDX-License-Identifier: MIT
#include "base/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

namespace pelloria {

void ReserveStandardStreams()
{
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1) {
            continue;
        }
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // The lowest free number is this one; anything else is not ours to keep.
        if (opened >= 0 && opened != descriptor) {
            ::close(opened);
        }
    }
}

} // namespace pelloria
