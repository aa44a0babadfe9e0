// SPDX-License-Identifier: MIT
#pragma once

#include "RunObserver.h"

#include <cstdint>
#include <vector>

namespace pelloria {

// The counts of every step of a run, kept as the columns of --csv.
class HistoryColumns final : public RunObserver {
public:
    explicit HistoryColumns(std::int64_t steps)
    {
        const auto rows = static_cast<std::size_t>(steps) + 1;
        Steps.reserve(rows);
        PBowls.reserve(rows);
        CBowls.reserve(rows);
    }

    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override
    {
        Steps.push_back(step);
        PBowls.push_back(pbowls);
        CBowls.push_back(cbowls);
    }

    std::vector<std::int64_t> Steps;
    std::vector<std::int64_t> PBowls;
    std::vector<std::int64_t> CBowls;
};

} // namespace pelloria
