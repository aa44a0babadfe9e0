#pragma once

#include <string>

namespace pelloria {

// The temporary files of outputs not yet committed, removed when the program is
// ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE, after which the signal ends it as
// it would have. A signal the program ignores or handles itself is left alone.
class TemporaryFiles {
public:
    // Returns a ticket for Forget, or -1 when too many are open to track more.
    static int Track(const std::string& path);
    // The file is gone or has become the output; the ticket may be -1.
    static void Forget(int ticket);
};

} // namespace pelloria
