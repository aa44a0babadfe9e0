// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The summary of a sweep: one row per run in the plan's order. Columns: a design's
// row, the swept or varied settings, replicate, clock_start, then for PBOWLs and
// for CBOWLs the final, minimum, maximum and mean count and the first extinct
// step (empty if never). The columns' one spelling: readers find them by these
// names.
class SummaryCsv {
public:
    static constexpr std::string_view ROW = "row";
    static constexpr std::string_view REPLICATE = "replicate";
    static constexpr std::string_view CLOCK_START = "clock_start";

    // Each kind's columns, after its prefix "pbowls_" or "cbowls_".
    static constexpr std::string_view FINAL = "final";
    static constexpr std::string_view MIN = "min";
    static constexpr std::string_view MAX = "max";
    static constexpr std::string_view MEAN = "mean";
    static constexpr std::string_view EXTINCT_STEP = "extinct_step";
    static constexpr std::array<std::string_view, 5> KindColumns{FINAL, MIN, MAX, MEAN,
                                                                 EXTINCT_STEP};

    // A kind: the prefix of its columns and its statistics in a run's.
    struct Kind {
        std::string_view Name;
        PopulationStatistics RunStatistics::*Statistics;
    };
    static constexpr std::array<Kind, 2> Kinds{
        {{"pbowls", &RunStatistics::PBowls}, {"cbowls", &RunStatistics::CBowls}}};

    // A kind's column: "pbowls_mean".
    static std::string Column(const Kind& kind, std::string_view column);
    // The count that the column FINAL, MIN or MAX holds; throws std::logic_error
    // for another column.
    static std::int32_t Count(std::string_view column, const PopulationStatistics& statistics);
    // The names of the header, in order.
    static std::vector<std::string> Columns(const SweepPlan& plan);

    // The mean as the summary writes it, to three decimals.
    static std::string MeanText(const PopulationStatistics& statistics);
    static std::string Header(const SweepPlan& plan);
    // The cells the plan gives a run, each with the comma after it: its design
    // row, its settings, its replicate and its clock start.
    static std::string Lead(const SweepRun& run);
    static std::string Row(const SweepRun& run, const RunStatistics& statistics);
    static std::string Text(const SweepPlan& plan, const std::vector<RunStatistics>& results);
};

} // namespace pelloria
