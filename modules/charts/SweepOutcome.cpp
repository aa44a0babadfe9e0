// SPDX-License-Identifier: MIT
#include "modules/charts/SweepOutcome.h"

#include <algorithm>

namespace pelloria {

namespace {

// Reduces a sweep's runs to the points of a chart. The constructor first sorts pointers to the
// runs' statistics into cells, one for each pair of a line and a first-setting value, and
// Summarise then turns each filled cell into a Point. The pointers lead into `results` and are
// dropped when the constructor ends.
SweepOutcome::Point Summarise(double x, const std::vector<const PopulationStatistics*>& runs)
{
    SweepOutcome::Point point;
    point.X = x;
    if (runs.empty()) {
        return point;
    }
    double sum = 0;
    std::size_t measured = 0;
    std::vector<std::int64_t> dieOut;
    for (const PopulationStatistics* run : runs) {
        // Comes before the Measured check, so a run without a mean still counts as died out.
        if (run->FirstExtinctStep) {
            dieOut.push_back(*run->FirstExtinctStep);
        }
        if (!run->Measured()) {
            continue;
        }
        const double mean = run->Mean();
        // The first mean replaces the initial 0, which would otherwise stay the lowest of positive
        // means.
        point.Lowest = measured == 0 ? mean : std::min(point.Lowest, mean);
        point.Highest = measured == 0 ? mean : std::max(point.Highest, mean);
        sum += mean;
        ++measured;
    }
    if (measured > 0) {
        point.Mean = sum / static_cast<double>(measured);
    }
    // Divides by all runs, not only the measured ones: 1 of 4 gives 0.25 even if 3 were measured.
    point.DiedOut = static_cast<double>(dieOut.size()) / static_cast<double>(runs.size());
    if (!dieOut.empty()) {
        std::sort(dieOut.begin(), dieOut.end());
        const std::size_t half = dieOut.size() / 2;
        // Steps 10, 20 and 40 give 20; with 80 added, half is 2 and the result is (20 + 40) / 2 =
        // 30.
        point.MedianDieOutStep = dieOut.size() % 2 == 1
                                     ? static_cast<double>(dieOut[half])
                                     : (static_cast<double>(dieOut[half - 1]) + dieOut[half]) / 2;
    }
    return point;
}

} // namespace

SweepOutcome::SweepOutcome(const SweepPlan& plan, const std::vector<RunStatistics>& results)
{
    const std::vector<SweepAxis>& axes = plan.Axes();
    const std::vector<std::int32_t>& xs = axes.front().Values;
    const std::size_t lines = axes.size() > 1 ? axes[1].Values.size() : 1;
    const auto indexOf = [](const std::vector<std::int32_t>& values, std::int32_t value) {
        // The value must be in the list, as a missing one would give the list's size.
        return static_cast<std::size_t>(std::find(values.begin(), values.end(), value) -
                                        values.begin());
    };

    // The runs of each line and value, gathered in one pass.
    std::vector<std::vector<const PopulationStatistics*>> pbowls(lines * xs.size());
    std::vector<std::vector<const PopulationStatistics*>> cbowls(lines * xs.size());
    for (const SweepRun& run : plan.Runs()) {
        const std::size_t line = lines > 1 ? indexOf(axes[1].Values, run.Values[1]) : 0;
        const std::size_t cell = line * xs.size() + indexOf(xs, run.Values[0]);
        pbowls[cell].push_back(&results[run.Index].PBowls);
        cbowls[cell].push_back(&results[run.Index].CBowls);
    }
    for (std::size_t line = 0; line < lines; ++line) {
        Line drawn;
        if (lines > 1) {
            drawn.SecondValue = axes[1].Values[line];
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // A value given twice has its runs under its first place.
            if (pbowls[line * xs.size() + i].empty()) {
                continue;
            }
            drawn.PBowls.push_back(Summarise(xs[i], pbowls[line * xs.size() + i]));
            drawn.CBowls.push_back(Summarise(xs[i], cbowls[line * xs.size() + i]));
        }
        AllLines.push_back(std::move(drawn));
    }
}

} // namespace pelloria
