// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pelloria {

// Shard K of N of a sweep: the runs i with i mod N = K, so that every shard gets a
// share of every combination of settings.
class ShardSelection {
public:
    // Returns the value of an environment variable, or nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // Throws CliError naming --shard unless 0 <= index < count <= totalRuns.
    ShardSelection(std::int64_t index, std::int64_t count, std::size_t totalRuns);

    // Throws CliError naming --shard when `count` shards are more than the
    // `totalRuns` runs of `whole` ("the design's"). For a count given on the
    // command line, checked as soon as the runs are known.
    static void CheckCount(std::int64_t count, std::int64_t totalRuns, std::string_view whole);

    // K and N of the current Slurm array task: K = SLURM_ARRAY_TASK_ID -
    // SLURM_ARRAY_TASK_MIN, N = SLURM_ARRAY_TASK_COUNT. Outside a job array it
    // throws CliError.
    static ShardSelection FromSlurm(const Environment& environment, std::size_t totalRuns);

    std::int64_t Index() const { return ShardIndex; }
    std::int64_t Count() const { return ShardCount; }
    // This shard's run indices, ascending.
    std::vector<std::size_t> Runs() const;

private:
    std::int64_t ShardIndex;
    std::int64_t ShardCount;
    std::size_t TotalRuns;
};

} // namespace pelloria
