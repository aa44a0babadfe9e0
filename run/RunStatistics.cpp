// SPDX-License-Identifier: MIT
#include "run/RunStatistics.h"

#include <algorithm>

namespace pelloria {

void PopulationStatistics::Add(std::int64_t step, std::int32_t count)
{
    if (Samples == 0) {
        Min = count;
        Max = count;
    } else {
        Min = std::min(Min, count);
        Max = std::max(Max, count);
    }
    Final = count;
    Sum += count;
    ++Samples;
    if (count == 0 && !FirstExtinctStep) {
        FirstExtinctStep = step;
    }
}

} // namespace pelloria
