// SPDX-License-Identifier: MIT
#pragma once

#include "RunConfig.h"
#include "SweepAxis.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

// One run of a sweep: the values of the swept settings, in the order the axes were
// given, and its replicate.
struct SweepRun {
    std::size_t Index = 0;
    std::vector<std::int32_t> Values;
    std::int64_t Replicate = 0;
    RunConfig Config;
};

// Every combination of the swept values, each `replicates` times with clock starts
// T, T + 1, .... The first axis varies slowest, the replicate fastest; that order
// is the order of the summary whatever the number of workers.
class SweepPlan {
public:
    SweepPlan(std::vector<SweepAxis> axes, std::int64_t replicates, const RunConfig& base);

    const std::vector<SweepAxis>& Axes() const { return SweptAxes; }
    const std::vector<SweepRun>& Runs() const { return AllRuns; }
    const RunConfig& Base() const { return BaseConfig; }
    std::int64_t Replicates() const { return ReplicateCount; }

    // A file name for the run's history, e.g. "pbowl-limit-100_cbowl-speed-3_rep-0.csv".
    std::string HistoryFileName(const SweepRun& run) const;

private:
    std::vector<SweepAxis> SweptAxes;
    RunConfig BaseConfig;
    std::int64_t ReplicateCount;
    std::vector<SweepRun> AllRuns;
};

} // namespace pelloria
