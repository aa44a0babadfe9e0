#pragma once

#include <string>

namespace pelloria {

// Temporary outputs that must not outlive an interrupt. Once something is added,
// SIGINT and SIGTERM remove every registered file and directory (with the files
// in it), print one line and end the program with status 2. Safe from any thread.
class InterruptCleanup {
public:
    static constexpr int SLOTS = 16;

    // Returns the slot to pass to Remove; throws CliError if all slots are taken.
    static int Add(const std::string& path, bool directory);
    static void Remove(int slot);
};

} // namespace pelloria
