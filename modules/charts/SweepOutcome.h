// SPDX-License-Identifier: MIT
#pragma once

#include "design/SweepPlan.h"
#include "run/RunStatistics.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelloria {

// A sweep's results over its first swept setting: one line for each value of the
// second swept setting (one line when there is none); any further swept settings
// are pooled with the replicates.
class SweepOutcome {
public:
    // One kind at one value of the first setting, over the runs that share it.
    struct Point {
        double X = 0;
        // Of each run's mean count: the average over the runs, the lowest, the
        // highest; over the runs that measured a step, and 0 without one.
        double Mean = 0;
        double Lowest = 0;
        double Highest = 0;
        // The share of runs in which the kind died out, 0 to 1, and the median of
        // their first extinct steps.
        double DiedOut = 0;
        std::optional<double> MedianDieOutStep;
    };

    struct Line {
        std::optional<std::int32_t> SecondValue;
        std::vector<Point> PBowls;
        std::vector<Point> CBowls;
    };

    SweepOutcome(const SweepPlan& plan, const std::vector<RunStatistics>& results);

    const std::vector<Line>& Lines() const { return AllLines; }

private:
    std::vector<Line> AllLines;
};

} // namespace pelloria
