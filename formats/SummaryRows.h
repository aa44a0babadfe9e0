// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunStatistics.h"

#include <string>
#include <vector>

namespace pelloria {

// The runs' statistics as a summary gives them, so that a design's indices come
// from its summary's values, alike after one run and after a merge. A mean is
// kept to the summary's three decimals. Refuses with CliError naming `option` a
// row that is not a summary's.
class SummaryRows {
public:
    // `leading` is the number of columns before the statistics: row, the varied
    // settings, replicate and clock_start.
    static std::vector<RunStatistics> Read(const std::string& text, std::size_t leading,
                                           const std::string& option);
};

} // namespace pelloria
