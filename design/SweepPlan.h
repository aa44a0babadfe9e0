// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "design/SweepAxis.h"
#include "options/SeedingRule.h"
#include "run/RunConfig.h"

#include <cstdint>
#include <optional>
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
    // The run's row of a design; none in a grid.
    std::optional<std::size_t> DesignRow;
};

// Every combination of the swept values, each `replicates` times with clock starts
// T, T + 1, .... The first axis varies slowest, the replicate fastest; that order
// is the order of the summary whatever the number of workers.
class SweepPlan {
public:
    SweepPlan(std::vector<SweepAxis> axes, std::int64_t replicates, const RunConfig& base);
    // Each row of a design `replicates` times, row by row, with clock starts
    // T + replicates * row + replicate: no two runs of a design share one. The
    // axes are the varied settings, without values.
    SweepPlan(Design design, std::int64_t replicates, const RunConfig& base);

    const std::vector<SweepAxis>& Axes() const { return SweptAxes; }
    const std::vector<SweepRun>& Runs() const { return AllRuns; }
    const RunConfig& Base() const { return BaseConfig; }
    std::int64_t Replicates() const { return ReplicateCount; }
    // The seeding of every run: each is given the settings it sweeps or varies,
    // so without a seeding given, a reset.
    SeedKind Seeding() const { return SeedingRule::Kind(true, BaseConfig.Seeding); }
    // The design the runs come from; null for a grid.
    const Design* DesignOf() const { return Rows ? &*Rows : nullptr; }

    // A file name for the run's history, e.g. "pbowl-limit-100_cbowl-speed-3_rep-0.csv",
    // led by "row-12_" in a design, and by "round-2_" in a search's round.
    std::string HistoryFileName(const SweepRun& run) const;
    // The plan of round `round` of a search, whose first row is the search's row
    // `firstRow`: its histories are named by the round and the search's rows.
    void NameHistoriesByRound(std::int64_t round, std::size_t firstRow);

private:
    std::vector<SweepAxis> SweptAxes;
    RunConfig BaseConfig;
    std::int64_t ReplicateCount;
    std::vector<SweepRun> AllRuns;
    std::optional<Design> Rows;
    std::optional<std::int64_t> Round;
    std::size_t FirstRow = 0;
};

} // namespace pelloria
