// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace pelloria {

// Cuts bytes into lines as they come, holding no more than one line of at most
// `longest` bytes and one read ahead, however long the input: so that a reader's
// memory does not grow with what it is given.
class LineReader {
public:
    // Fills up to `size` bytes of `buffer` and returns how many; 0 at the end.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    enum class Result { Line, End, TooLong };

    LineReader(Source source, std::size_t longest);

    // Reads `text`, as a file holding it would be read.
    static LineReader Of(std::string_view text, std::size_t longest);

    // The next line, with its '\n' unless it is the last and lacks one. The line
    // stays valid until the next call. TooLong when the line has more than
    // `longest` bytes; the reader must not be used after it.
    Result Next(std::string_view& line);

private:
    Source Fill;
    std::size_t Longest;
    std::size_t Size;
    // Left uninitialised: a reader is made for each small file of a sweep.
    std::unique_ptr<char[]> Buffer;
    std::size_t Start = 0;
    std::size_t End = 0;
    bool Ended = false;
};

} // namespace pelloria
