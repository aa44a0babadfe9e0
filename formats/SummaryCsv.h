// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The summary of a sweep: one row per run in the plan's order. Columns: a design's
// row, the swept or varied settings, replicate, clock_start, then for PBOWLs and
// for CBOWLs the final, minimum, maximum and mean count and the first extinct
// step (empty if never).
class SummaryCsv {
public:
    // Each kind's columns, after its prefix "pbowls_" or "cbowls_".
    static constexpr std::array<std::string_view, 5> KindColumns{"final", "min", "max", "mean",
                                                                 "extinct_step"};
    static constexpr std::array<std::string_view, 2> Kinds{"pbowls", "cbowls"};

    // The mean as the summary writes it, to three decimals.
    static std::string MeanText(const PopulationStatistics& statistics);
    static std::string Header(const SweepPlan& plan);
    static std::string Row(const SweepRun& run, const RunStatistics& statistics);
    static std::string Text(const SweepPlan& plan, const std::vector<RunStatistics>& results);
};

} // namespace pelloria
