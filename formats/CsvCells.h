// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The cells of one line of the summaries and histories the runner writes: split
// at every comma, with no quoting, since none of their cells holds a comma.
class CsvCells {
public:
    static std::vector<std::string> Of(std::string_view line);
};

} // namespace pelloria
