// SPDX-License-Identifier: MIT
#include "formats/PartSummary.h"

#include "Version.h"
#include "formats/SummaryCsv.h"

namespace pelloria {

// Builds the text of one shard's summary, joining two ways of counting: `runs` holds places in the
// whole sweep, which pick the run from the plan and lead the row, while `results` is counted
// within the shard. If the shard has the runs 1 and 4, its second row starts with 4 and uses
// results[1].
std::string PartSummary::Text(const SweepPlan& plan, const std::string& fingerprint,
                              const ShardSelection& shard,
                              const std::vector<RunStatistics>& results)
{
    std::string out(MARK);
    const auto field = [&out](std::string_view key, const std::string& value) {
        out.append(" ").append(key).append("=").append(value);
    };
    field(FINGERPRINT, fingerprint);
    field(SHARD, std::to_string(shard.Index()) + "/" + std::to_string(shard.Count()));
    // The size of the whole sweep, not of this shard.
    field(RUNS, std::to_string(plan.Runs().size()));
    field(VERSION, PELLORIA_VERSION);
    out.append("\n").append(RUN).append(",");
    out += SummaryCsv::Header(plan);
    const std::vector<std::size_t> runs = shard.Runs();
    // `results` must have an entry for each of the shard's runs.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        out += std::to_string(runs[i]) + "," + SummaryCsv::Row(plan.Runs()[runs[i]], results[i]);
    }
    return out;
}

} // namespace pelloria
