// SPDX-License-Identifier: MIT
#pragma once

#include "design/ShardSelection.h"
#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The summary of one shard, for --merge. A first line
//   #pelloria-sweep-part fingerprint=F shard=K/N runs=M version=V
// names the sweep (the manifest's fingerprint), the shard, the sweep's number of
// runs and the version of the program that ran it; then the summary's header and rows, each led by
// a column "run", the run's place 0..M-1 in the whole sweep's summary.
class PartSummary {
public:
    static constexpr std::string_view MARK = "#pelloria-sweep-part";
    // The keys of the first line's fields, each written " KEY=VALUE".
    static constexpr std::string_view FINGERPRINT = "fingerprint";
    static constexpr std::string_view SHARD = "shard";
    static constexpr std::string_view RUNS = "runs";
    static constexpr std::string_view VERSION = "version";
    // The column that leads the header and every row.
    static constexpr std::string_view RUN = "run";

    // `results[i]` belongs to the run `shard.Runs()[i]`.
    static std::string Text(const SweepPlan& plan, const std::string& fingerprint,
                            const ShardSelection& shard, const std::vector<RunStatistics>& results);
};

} // namespace pelloria
