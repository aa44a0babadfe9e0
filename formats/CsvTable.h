// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// A small CSV file a user gives (an observation, a summary to calibrate on, a
// posterior): its header and rows, each split at its commas, without line ends,
// empty lines left out. Read whole, up to a bound, since what reads it needs every
// row.
struct CsvTable {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
    // The column named `name`, or -1.
    std::ptrdiff_t Column(std::string_view name) const;

    // `option` names the file in the one line of a failure: "--calibrate".
    static CsvTable Read(const std::string& path, const std::string& option);
    static CsvTable Parse(std::string_view text, const std::string& where);
};

} // namespace pelloria
