// SPDX-License-Identifier: MIT
#include "sweep/SimulationModel.h"

#include "design/SweepPlan.h"
#include "formats/SummaryMetrics.h"
#include "sweep/SweepRunner.h"

#include <stdexcept>

namespace pelloria {

// Runs a batch of parameter points as one design and gives each point a single set of target
// values. Run wraps the points in a Design, lets a SweepPlan expand them by the replicates and a
// SweepRunner execute them, then picks the targets out of each run's statistics. PointValues folds
// those runs back to points, which relies on the replicates of a point lying side by side in the
// plan's order.
SimulationModel::SimulationModel(std::vector<VariedSetting> vary, std::vector<RunMetric> targets,
                                 const RunConfig& base, std::int64_t replicates, std::int64_t jobs,
                                 const std::atomic<bool>* stop)
    : Vary(std::move(vary)), Targets(std::move(targets)), Base(base), Replicates(replicates),
      Jobs(jobs), Stop(stop)
{
}

std::vector<TargetValues> SimulationModel::Run(std::span<const std::vector<std::int32_t>> points,
                                               std::int64_t firstClockStart,
                                               const std::function<void()>& onRunDone)
{
    Design design;
    design.Spec.Vary = Vary;
    design.Values.assign(points.begin(), points.end());
    RunConfig base = Base;
    // Only the copy takes this call's clock start, so Base stays as it was given for the next
    // call.
    base.ClockStart = firstClockStart;
    const SweepPlan plan(std::move(design), Replicates, base);
    const std::vector<RunStatistics> runs = SweepRunner(plan, Jobs, Stop).Run({}, onRunDone);
    std::vector<TargetValues> values;
    values.reserve(runs.size());
    for (const RunStatistics& run : runs) {
        TargetValues& value = values.emplace_back();
        for (const RunMetric target : Targets) {
            value.push_back(SummaryMetrics::Value(target, run));
        }
    }
    return PointValues(values, static_cast<std::size_t>(Replicates));
}

std::vector<TargetValues> SimulationModel::PointValues(std::span<const TargetValues> runs,
                                                       std::size_t replicates)
{
    // Zero is tested first because the remainder would otherwise divide by it. With 3 replicates,
    // 6 runs make 2 points and 7 runs throw; no runs at all give no points.
    if (replicates == 0 || runs.size() % replicates != 0) {
        throw std::logic_error("SimulationModel: runs that are not whole points");
    }
    std::vector<TargetValues> points;
    points.reserve(runs.size() / replicates);
    for (std::size_t first = 0; first < runs.size(); first += replicates) {
        const std::size_t targets = runs[first].size();
        TargetValues& point = points.emplace_back(targets);
        for (std::size_t t = 0; t < targets; ++t) {
            double sum = 0;
            std::size_t had = 0;
            for (std::size_t r = first; r < first + replicates; ++r) {
                // A run without the target adds to neither the sum nor the count, so it does not
                // pull the mean down. Three runs with 4, none and 6 give 10 / 2 = 5.
                if (runs[r].at(t)) {
                    sum += *runs[r][t];
                    ++had;
                }
            }
            // With no value in the whole group the target stays empty, and nothing is divided by
            // zero.
            if (had > 0) {
                point[t] = had == 1 ? sum : sum / static_cast<double>(had);
            }
        }
    }
    return points;
}

} // namespace pelloria
