// SPDX-License-Identifier: MIT
#pragma once

#include "RunStatistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelloria {

// Reads back a history written by CsvHistoryWriter, so that a resumed sweep gets
// the same statistics without running again.
class HistoryReader {
public:
    // The statistics of the history at `path` when it holds exactly the samples
    // 0..steps; nullopt when it is missing or anything else. No more is read than
    // such a history can hold.
    static std::optional<RunStatistics> Read(const std::string& path, std::int64_t steps);

    // The same for a history's text.
    static std::optional<RunStatistics> Parse(std::string_view text, std::int64_t steps);
};

} // namespace pelloria
