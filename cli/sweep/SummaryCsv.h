// SPDX-License-Identifier: MIT
#pragma once

#include "RunStatistics.h"
#include "SweepPlan.h"

#include <string>
#include <vector>

namespace pelloria {

// The summary of a sweep: one row per run in the plan's order. Columns: a design's
// row, the swept or varied settings, replicate, clock_start, then for PBOWLs and
// for CBOWLs the final, minimum, maximum and mean count and the first extinct
// step (empty if never).
class SummaryCsv {
public:
    static std::string Header(const SweepPlan& plan);
    static std::string Row(const SweepRun& run, const RunStatistics& statistics);
    static std::string Text(const SweepPlan& plan, const std::vector<RunStatistics>& results);
};

} // namespace pelloria
