// SPDX-License-Identifier: MIT
#pragma once

#include "formats/CsvTable.h"
#include "formats/PosteriorCsv.h"
#include "formats/TargetValues.h"
#include "run/RunMetric.h"

#include <span>
#include <string>

namespace pelloria {

// Rejection ABC over a summary that any design wrote, merged or not: each run's
// distance from the observation, as ABC-SMC measures it with the scales taken
// over all the summary's runs, and the closest `fraction` of them (one at least)
// kept, closest first, each of equal weight. A run at an infinite distance is
// never kept. The posterior's settings are the summary's setting columns.
class RejectionAbc {
public:
    // `where` names the summary and `targetOption` the targets in the one line of
    // a mistake: a target the summary lacks, or one it holds the same in every run.
    static Posterior Of(const CsvTable& summary, std::span<const RunMetric> targets,
                        const TargetValues& observed, double fraction, const std::string& where,
                        const std::string& targetOption);
};

} // namespace pelloria
