// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <string>

namespace pelloria {

// The temporary files and folders of outputs not yet committed, which End removes
// before it ends the program. Every change of a name that End could race with (a
// temporary made and tracked, a file made inside a temporary folder, outputs
// renamed into place) happens under a Hold, and End takes the hold and never gives
// it back: a thread that would make or place another file waits until the program
// has ended, so nothing appears behind End's back and no output is half placed.
// Safe from any thread.
class TemporaryFiles {
public:
    class Hold {
    public:
        Hold();

    private:
        std::unique_lock<std::recursive_mutex> Lock;
    };

    // Returns a ticket for Forget. A folder is removed with the files in it. Call
    // under a Hold together with the call that made it.
    static int Track(const std::string& path, bool folder = false);
    // The file is gone or has become the output; the ticket may be -1.
    static void Forget(int ticket);

    // What an interrupt says on standard error (one line) and the exit status it
    // ends the program with. Changed as the run goes, so that it stays true.
    static void EndInterruptsWith(const std::string& message, int status);
    // Whether standard error now ends inside a line, as a progress bar drawn in
    // place leaves it: what an interrupt or End writes then starts a line of its
    // own. Call under a Hold together with the write, so that no interrupt comes
    // between the two.
    static void MidLine(bool inside);
    // The program's outputs are all in place: an interrupt from now on has nothing
    // to undo and is let pass, as the program is about to end with success.
    static void Conclude();
    // For an interrupting signal: unless Conclude was called, removes every
    // temporary; then SIGINT and SIGTERM write the interrupt's message and exit
    // with its status, and any other signal (or one without a message) ends the
    // program as it would have, by its default action. Call with `signal` blocked in every thread
    // but this one.
    static void Interrupt(int signal);
    // Removes every temporary, writes `message` (one line, or nothing when empty)
    // to standard error and exits with `status` at once.
    [[noreturn]] static void End(const std::string& message, int status);
};

} // namespace pelloria
