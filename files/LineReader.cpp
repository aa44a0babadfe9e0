// SPDX-License-Identifier: MIT
#include "files/LineReader.h"

#include <algorithm>
#include <cstring>

namespace pelloria {

namespace {

constexpr std::size_t CHUNK = 64 * 1024;

} // namespace

LineReader::LineReader(Source source, std::size_t longest)
    : Fill(std::move(source)), Longest(longest), Size(std::max(CHUNK, longest + 1)),
      // Not value-initialised: every byte is written before it is read. (The
      // page's standard library has no make_unique_for_overwrite.)
      Buffer(new char[Size])
{
}

LineReader LineReader::Of(std::string_view text, std::size_t longest)
{
    return LineReader(
        [text](char* buffer, std::size_t size) mutable {
            const std::size_t count = std::min(size, text.size());
            std::memcpy(buffer, text.data(), count);
            text.remove_prefix(count);
            return count;
        },
        longest);
}

LineReader::Result LineReader::Next(std::string_view& line)
{
    std::size_t searched = Start;
    while (true) {
        const char* begin = Buffer.get() + Start;
        const auto* newline =
            static_cast<const char*>(std::memchr(Buffer.get() + searched, '\n', End - searched));
        const std::size_t length =
            newline != nullptr ? static_cast<std::size_t>(newline - begin) + 1 : End - Start;
        if (length > Longest) {
            return Result::TooLong;
        }
        if (newline != nullptr || (Ended && length > 0)) {
            line = std::string_view(begin, length);
            Start += length;
            return Result::Line;
        }
        if (Ended) {
            return Result::End;
        }
        // The partial line moves to the front; room stays since it is no longer
        // than Longest and the buffer holds more.
        std::memmove(Buffer.get(), begin, length);
        Start = 0;
        End = length;
        searched = length;
        const std::size_t got = Fill(Buffer.get() + End, Size - End);
        if (got == 0) {
            Ended = true;
        }
        End += got;
    }
}

} // namespace pelloria
