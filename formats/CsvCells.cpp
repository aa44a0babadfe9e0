// SPDX-License-Identifier: MIT
#include "formats/CsvCells.h"

namespace pelloria {

// Cuts at each comma from left to right and keeps empty cells: "a,,b" gives three, "a," gives two
// and an empty line gives one.
std::vector<std::string> CsvCells::Of(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string_view::npos;
         comma = line.find(',', start)) {
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

} // namespace pelloria
