// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The summary of a sweep: one row per run in the plan's order. Columns: a design's
// row, the swept or varied settings, replicate, clock_start, then the metrics the
// plan's runs are summarised by (SummaryMetrics), by default for PBOWLs and for
// CBOWLs the final, minimum, maximum and mean count and the first extinct step
// (empty if never). The columns' one spelling: readers find them by these names.
class SummaryCsv {
public:
    static constexpr std::string_view ROW = "row";
    static constexpr std::string_view REPLICATE = "replicate";
    static constexpr std::string_view CLOCK_START = "clock_start";

    // The words of the metrics' columns: a kind's after its prefix and "_"
    // ("pbowls_mean"), the run's own alone.
    static constexpr std::string_view PBOWLS = "pbowls";
    static constexpr std::string_view CBOWLS = "cbowls";
    static constexpr std::string_view FINAL = "final";
    static constexpr std::string_view MIN = "min";
    static constexpr std::string_view MAX = "max";
    static constexpr std::string_view MEAN = "mean";
    static constexpr std::string_view EXTINCT_STEP = "extinct_step";
    static constexpr std::string_view PERIOD = "period";
    static constexpr std::string_view AMPLITUDE = "amplitude";
    static constexpr std::string_view STEPS = "steps";
    static constexpr std::string_view COEXIST = "coexist";
    static constexpr std::string_view COEXIST_STEPS = "coexist_steps";

    // The names of the header, in order.
    static std::vector<std::string> Columns(const SweepPlan& plan);

    // A mean as the summary writes it, to three decimals.
    static std::string MeanText(double mean);
    static std::string Header(const SweepPlan& plan);
    // The cells the plan gives a run, each with the comma after it: its design
    // row, its settings, its replicate and its clock start.
    static std::string Lead(const SweepRun& run);
    static std::string Row(const SweepRun& run, const RunStatistics& statistics);
    static std::string Text(const SweepPlan& plan, const std::vector<RunStatistics>& results);
};

} // namespace pelloria
