// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// The temporary files and folders of outputs not yet committed, removed when the
// program is ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE. After that the signal
// ends the program as it would have, unless EndInterruptsWith chose a message and
// an exit status for SIGINT and SIGTERM. A signal the program ignores or handles
// itself is left alone. Safe from any thread.
class TemporaryFiles {
public:
    // Returns a ticket for Forget, or -1 when too many are open to track more. A
    // folder is removed with the files in it.
    static int Track(const std::string& path, bool folder = false);
    // The file is gone or has become the output; the ticket may be -1.
    static void Forget(int ticket);
    // For SIGINT and SIGTERM: write `message` to standard error and exit with
    // `status` once the temporary files are gone. `message` must outlive the program.
    static void EndInterruptsWith(const char* message, int status);
};

} // namespace pelloria
