// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunConfig.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

class LineReader;

// Reads back a history written by CsvHistoryWriter, so that a resumed sweep gets
// the same statistics without running again.
class HistoryReader {
public:
    // The statistics, as the run of `config` measures them, of the history at
    // `path` when it holds exactly the samples of that run, each count at least 0:
    // 0..steps, or 0..N when the run's stop condition holds at N and at no step
    // before. Nullopt when it is missing or anything else. Read line by line and
    // checked as it comes: memory grows with the steps only as the run's own
    // statistics do, and reading stops at the first line that does not belong. A
    // named pipe or a device is refused with CliError rather than waited on, or
    // read for ever.
    static std::optional<RunStatistics> Read(const std::string& path, const RunConfig& config);

    // The same for a history's text.
    static std::optional<RunStatistics> Parse(std::string_view text, const RunConfig& config);

    // Whether the history at `path` holds exactly the samples that the run of
    // `config` keeps at `every` (ThinnedSamples), each count at least 0; read and
    // refused as Read does. Such a history cannot give the run's statistics unless
    // `every` is 1.
    static bool Holds(const std::string& path, const RunConfig& config, std::int64_t every);

private:
    // The statistics of the samples the history holds, when they are those kept.
    static std::optional<RunStatistics> ReadKept(const std::string& path, const RunConfig& config,
                                                 std::int64_t every);
    static std::optional<RunStatistics> Take(LineReader& lines, const RunConfig& config,
                                             std::int64_t every);
};

} // namespace pelloria
