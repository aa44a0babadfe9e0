// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The summary of a --find search: every run of every round, in the design
// summary's layout (SummaryCsv) led by the run's round and its row's weight, the
// prior's density over the density the rounds drew it with. The rows are numbered
// on across the rounds.
class RoundSummaryCsv {
public:
    static constexpr std::string_view ROUND = "round";
    static constexpr std::string_view WEIGHT = "weight";

    static std::string Header(const SweepPlan& plan);
    // The lines of one round's runs: round `round`, whose first row is the
    // search's row `firstRow`; `weights` has one weight per row of the round.
    static std::string Lines(const SweepPlan& plan, std::int64_t round, std::size_t firstRow,
                             const std::vector<double>& weights,
                             const std::vector<RunStatistics>& results);
};

} // namespace pelloria
