// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pelloria {

// The cells of one line of the summaries and histories the runner writes: split
// at every comma, with no quoting, since none of their cells holds a comma.
class CsvCells {
public:
    static std::vector<std::string> Of(std::string_view line);

    // Reads the whole of `cell` as a number into `out`; false for an empty cell,
    // one that is not a number, one with more after it, or one out of range.
    template <typename Value> static bool Number(std::string_view cell, Value& out)
    {
        const char* end = cell.data() + cell.size();
        const auto [ptr, error] = std::from_chars(cell.data(), end, out);
        return !cell.empty() && ptr == end && error == std::errc();
    }
};

} // namespace pelloria
