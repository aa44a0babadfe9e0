// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/StepCursor.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pelloria {

// The path of (PBOWLs, CBOWLs) over a run, kept in a bounded number of time spans.
// Each span keeps its first and last point and the points where either count is
// lowest or highest, so the path keeps its turning points and any brief excursion
// whatever the number of steps.
class PhaseTrace {
public:
    struct Point {
        std::int64_t Step;
        std::int32_t PBowls;
        std::int32_t CBowls;
    };

    static constexpr std::int32_t DEFAULT_SPANS = 4096;

    PhaseTrace(std::int64_t steps, std::int32_t spans = DEFAULT_SPANS);

    void Add(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls);
    // The kept points in step order, each once.
    std::vector<Point> Points() const;

private:
    // First, last, fewest and most PBOWLs, fewest and most CBOWLs.
    using Kept = std::array<Point, 6>;

    StepCursor Spans;
    std::vector<Kept> KeptPoints;
    std::int64_t CurrentSpan = -1;
};

} // namespace pelloria
