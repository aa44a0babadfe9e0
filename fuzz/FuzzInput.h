// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

// What the fuzz targets share: the input cut into pieces, and the check that a
// refusal is the one line the user is shown.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : Text(reinterpret_cast<const char*>(data), size)
    {
    }

    std::string_view All() const { return Text; }

    // A whole number on the first line, and the rest; nothing when the first line
    // is not one.
    std::optional<std::pair<std::int64_t, std::string_view>> NumberAndRest() const
    {
        const std::size_t newline = Text.find('\n');
        if (newline == std::string_view::npos) {
            return std::nullopt;
        }
        std::int64_t number = 0;
        const auto [ptr, error] = std::from_chars(Text.data(), Text.data() + newline, number);
        if (error != std::errc() || ptr != Text.data() + newline) {
            return std::nullopt;
        }
        return std::pair{number, Text.substr(newline + 1)};
    }

    // The pieces between `separator`s, at most `most` of them: the last takes the rest.
    std::vector<std::string> Split(char separator,
                                   std::size_t most = std::numeric_limits<std::size_t>::max()) const
    {
        std::vector<std::string> pieces;
        std::size_t start = 0;
        while (true) {
            const std::size_t end =
                pieces.size() + 1 == most ? std::string_view::npos : Text.find(separator, start);
            pieces.emplace_back(Text.substr(start, end - start));
            if (end == std::string_view::npos) {
                return pieces;
            }
            start = end + 1;
        }
    }

    // A refusal is one line of text; anything else stops the run as a finding.
    static void CheckMessage(std::string_view message)
    {
        if (message.empty() || message.find('\n') != std::string_view::npos) {
            std::fputs("not a one-line message: '", stderr);
            for (const char c : message) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20 || byte == 0x7f) {
                    std::fprintf(stderr, "\\x%02x", byte);
                } else {
                    std::fputc(c, stderr);
                }
            }
            std::fputs("'\n", stderr);
            std::abort();
        }
    }

    // Stops the run as a finding when `holds` is false.
    static void Expect(bool holds, const char* what)
    {
        if (!holds) {
            std::fprintf(stderr, "broken: %s\n", what);
            std::abort();
        }
    }

private:
    std::string_view Text;
};

} // namespace pelloria
