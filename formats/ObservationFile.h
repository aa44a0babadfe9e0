// SPDX-License-Identifier: MIT
#pragma once

#include "formats/CountSeries.h"
#include "formats/CsvTable.h"
#include "formats/TargetValues.h"
#include "run/RunConfig.h"
#include "run/RunMetric.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelloria {

// What a calibration fits: its targets' values and, when it was a history, the
// counts it holds, which the report draws against the posterior's runs.
struct Observation {
    TargetValues Values;
    // Empty for a table of targets.
    CountSeries History;
};

// Reads --calibrate's observation, either
// - a history, "step,pbowls,cbowls" as --csv writes it, or its counts at fewer
//   steps (any rising steps from 0 on): measured as a run of `config` is measured,
//   over the samples it holds; or
// - a one-row table of target values under the summary's metric names (more
//   metrics than the targets may be given; an empty cell is a value the
//   observation lacks).
// Each mistake throws CliError with one line naming `option` and the file.
class ObservationFile {
public:
    static Observation Read(const std::string& path, const RunConfig& config,
                            std::span<const RunMetric> targets, const std::string& option);
    static Observation Of(const CsvTable& table, const RunConfig& config,
                          std::span<const RunMetric> targets, const std::string& where);
    // The counts of a history, checked as a file's are.
    static Observation OfHistory(CountSeries history, const RunConfig& config,
                                 std::span<const RunMetric> targets, const std::string& where);
};

} // namespace pelloria
