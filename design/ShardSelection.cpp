// SPDX-License-Identifier: MIT
#include "design/ShardSelection.h"

#include "base/CliError.h"

#include <charconv>
#include <cstring>
#include <string>

namespace pelloria {

namespace {

// Works out which runs of a sweep belong to one shard, from numbers given directly or read from a
// Slurm array task's environment. FromSlurm reads its three variables through SlurmNumber, which
// accepts only whole, non-negative decimal numbers, and hands the shifted task id to the
// constructor. The constructor checks the range there too, so Runs can step through the sweep
// without further checks.
std::int64_t SlurmNumber(const ShardSelection::Environment& environment, const char* name)
{
    const char* text = environment(name);
    if (text == nullptr) {
        throw CliError(std::string("--shard auto: ") + name +
                       " is not set, so this is not a task of a Slurm job array; submit with "
                       "sbatch --array=0-(N-1) or give --shard K/N");
    }
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, value);
    // The parser stops at the first character it can't use, so comparing with the end refuses
    // "12x"; a number too large for 64 bits comes back as an error.
    if (*text == '\0' || ptr != end || error != std::errc() || value < 0) {
        throw CliError(std::string("--shard auto: ") + name + "='" + text +
                       "' is not a whole number");
    }
    return value;
}

} // namespace

ShardSelection::ShardSelection(std::int64_t index, std::int64_t count, std::size_t totalRuns)
    : ShardIndex(index), ShardCount(count), TotalRuns(totalRuns)
{
    // The test for less than 1 comes first because a negative count cast to unsigned would become
    // huge. It also precedes the index check, whose message prints count - 1.
    if (count < 1 || static_cast<std::uint64_t>(count) > totalRuns) {
        throw CliError("--shard: N = " + std::to_string(count) + " is not from 1 to the sweep's " +
                       std::to_string(totalRuns) + " runs");
    }
    if (index < 0 || index >= count) {
        throw CliError("--shard: K = " + std::to_string(index) + " is not from 0 to " +
                       std::to_string(count - 1));
    }
}

void ShardSelection::CheckCount(std::int64_t count, std::int64_t totalRuns, std::string_view whole)
{
    // Only the upper limit is checked here; a count below 1 passes and is left to the constructor.
    if (count > totalRuns) {
        throw CliError("--shard: N = " + std::to_string(count) + " is more than " +
                       std::string(whole) + " " + std::to_string(totalRuns) + " runs");
    }
}

ShardSelection ShardSelection::FromSlurm(const Environment& environment, std::size_t totalRuns)
{
    const std::int64_t id = SlurmNumber(environment, "SLURM_ARRAY_TASK_ID");
    const std::int64_t min = SlurmNumber(environment, "SLURM_ARRAY_TASK_MIN");
    const std::int64_t count = SlurmNumber(environment, "SLURM_ARRAY_TASK_COUNT");
    // Both ids are non-negative, so the difference can't overflow. Task 5 of an array from 3 with
    // 4 tasks is shard 2; task 6 of the array 0, 2, 4, 6 is refused, as 6 is not below 4.
    if (id < min || id - min >= count) {
        throw CliError("--shard auto: task " + std::to_string(id) + " of an array from " +
                       std::to_string(min) + " with " + std::to_string(count) +
                       " tasks is not shard 0 to N-1; submit with sbatch --array=0-(N-1)");
    }
    return ShardSelection(id - min, count, totalRuns);
}

std::vector<std::size_t> ShardSelection::Runs() const
{
    std::vector<std::size_t> runs;
    // Shard 1 of 3 over 8 runs takes 1, 4 and 7. The count is at least 1, so the loop advances,
    // and the index is below the total, so no shard is empty.
    for (auto i = static_cast<std::size_t>(ShardIndex); i < TotalRuns;
         i += static_cast<std::size_t>(ShardCount)) {
        runs.push_back(i);
    }
    return runs;
}

} // namespace pelloria
