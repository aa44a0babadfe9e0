// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The runs one invocation owns (its shard, or the whole sweep) and the statistics
// known so far: a resumed sweep takes them from its journal or reads them back from
// the complete histories it finds, and runs only the rest.
class SweepWork {
public:
    SweepWork(const SweepPlan& plan, std::vector<std::size_t> runs);

    // Removes from `historyDir` the history of every run of `plan`, owned or not,
    // when the folder holds anything but its manifest. Throws CliError naming
    // --csv-dir when one cannot be removed.
    static void Clear(const SweepPlan& plan, const std::string& historyDir,
                      std::string_view manifest);
    // Takes the statistics of the owned runs that `journal` holds. With
    // `historyDir`, only those whose complete history, of the steps kept at `every`,
    // is there, so that every run done has its history; and when `every` is 1, also
    // those of the other owned runs whose complete history is there, read from it.
    // Removes first the temporaries that a killed run left of the owned histories.
    void Resume(const std::map<std::size_t, RunStatistics>& journal,
                const std::optional<std::string>& historyDir, std::int64_t every);
    // The owned runs, ascending.
    const std::vector<std::size_t>& Runs() const { return Owned; }
    // The owned runs without statistics, ascending.
    std::vector<std::size_t> Remaining() const;
    // Stores the statistics of Remaining(), given in its order.
    void Complete(const std::vector<RunStatistics>& results);
    // The statistics of every owned run, in the order of the runs.
    std::vector<RunStatistics> Results() const;

private:
    const SweepPlan& Plan;
    std::vector<std::size_t> Owned;
    std::vector<std::optional<RunStatistics>> Known;
};

} // namespace pelloria
