// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <string>
#include <vector>

namespace pelloria {

// The runs' statistics as a summary gives them, so that a design's indices come
// from its summary's values, alike after one run and after a merge. A mean is
// kept to the summary's three decimals. The statistics of the plan's metrics
// (SummaryMetrics::Chosen) are found by their names in the header, which must be
// the plan's (SummaryCsv::Columns); the others are left as a run without steps has
// them. Refuses with CliError naming `option` another header, and a row that is
// not a summary's.
class SummaryRows {
public:
    static std::vector<RunStatistics> Read(const std::string& text, const SweepPlan& plan,
                                           const std::string& option);
};

} // namespace pelloria
