// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunConfig.h"
#include "run/RunMetric.h"
#include "run/RunStatistics.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The metrics a summary can give of a run, one column each, in the order its
// columns take: of each kind, after its prefix ("pbowls_"), the final, minimum,
// maximum and mean count, the first extinct step, the cycles' period and
// amplitude; then the steps the run took, whether both kinds coexist at its last
// step (1 or 0) and the steps measured at which they do. Their names are written
// here and read from here. A run that has none of a metric has an empty cell: a
// kind that never died out, too few cycles, no step measured.
class SummaryMetrics {
public:
    struct Metric {
        RunMetric Id;
        // The summary's column: "pbowls_mean".
        std::string Name;
        // Among the ten that every summary has unless --metrics says otherwise.
        bool Default;
    };

    // Every metric, in the summary's order.
    static std::span<const Metric> All();
    static const Metric& Of(RunMetric metric);
    // The metrics of the runs the config describes: its own, or by default the ten
    // of the kinds, and the steps when a stop condition may end a run early.
    static std::vector<RunMetric> Chosen(const RunConfig& config);
    // The word that stands for every metric.
    static constexpr std::string_view ALL = "all";
    // Names separated by commas, or ALL, as the metrics they name in the summary's
    // order. Throws CliError naming `option` for an unknown name, listing them all,
    // and for one given twice.
    static std::vector<RunMetric> Parse(std::string_view text, const std::string& option);
    // "pbowls_final, ..., coexist_steps".
    static std::string Names();

    // The metric's cell of a run, as the summary writes it.
    static std::string Cell(RunMetric metric, const RunStatistics& statistics);
    // Takes the value of a cell into `statistics`; false for one the summary
    // could not have written. A mean is kept to its three decimals.
    static bool Read(RunMetric metric, std::string_view cell, RunStatistics& statistics);
    // The value a cell stands for; none for an empty one.
    static std::optional<double> Value(RunMetric metric, const RunStatistics& statistics);
    // Whether its values are whole numbers.
    static bool Whole(RunMetric metric);
    // Whether a run may have none of it, in runs that count from `metricsFrom`.
    static bool MayBeEmpty(RunMetric metric, std::int64_t metricsFrom);
    // The steps each run took, when a stop condition may have ended the config's
    // runs early and their summary gives the steps; else empty.
    static std::vector<std::int64_t> StepsTaken(const RunConfig& config,
                                                const std::vector<RunStatistics>& runs);
};

} // namespace pelloria
