// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunObserver.h"

#include <cstdint>
#include <optional>

namespace pelloria {

// Final count, minimum, maximum, mean and the first extinct step of one kind.
struct PopulationStatistics {
    std::int32_t Final = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int64_t Sum = 0;
    std::int64_t Samples = 0;
    std::optional<std::int64_t> FirstExtinctStep;

    void Add(std::int64_t step, std::int32_t count);
    double Mean() const
    {
        return Samples == 0 ? 0.0 : static_cast<double>(Sum) / static_cast<double>(Samples);
    }
};

// Gathers the statistics of both kinds over every sample of a run.
class RunStatistics final : public RunObserver {
public:
    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override
    {
        PBowls.Add(step, pbowls);
        CBowls.Add(step, cbowls);
    }

    PopulationStatistics PBowls;
    PopulationStatistics CBowls;
};

} // namespace pelloria
