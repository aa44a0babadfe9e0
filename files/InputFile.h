// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace pelloria {

// A file the runner reads back (a history, a sweep manifest, a part). Opened
// without waiting and read only when it is a regular file: a named pipe or a
// device would otherwise hang the run or feed it without end.
class InputFile {
public:
    enum class State { Open, Missing, NotRegular, Failed };

    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    State Status() const { return Current; }
    // Why it is not open, for a message: the system's reason or "not a regular file".
    const std::string& Problem() const { return Reason; }

    // Up to `size` bytes into `buffer`; 0 at the end. Throws std::system_error.
    std::size_t Read(char* buffer, std::size_t size);

private:
    int Descriptor = -1;
    State Current = State::Failed;
    std::string Reason;
};

} // namespace pelloria
