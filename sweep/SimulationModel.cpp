// SPDX-License-Identifier: MIT
#include "sweep/SimulationModel.h"

#include "design/SweepPlan.h"
#include "formats/SummaryMetrics.h"
#include "sweep/SweepRunner.h"

namespace pelloria {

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
    base.ClockStart = firstClockStart;
    const SweepPlan plan(std::move(design), Replicates, base);
    const std::vector<RunStatistics> runs = SweepRunner(plan, Jobs, Stop).Run({}, onRunDone);
    std::vector<TargetValues> values(points.size(), TargetValues(Targets.size()));
    const auto replicates = static_cast<std::size_t>(Replicates);
    for (std::size_t p = 0; p < points.size(); ++p) {
        for (std::size_t t = 0; t < Targets.size(); ++t) {
            double sum = 0;
            bool all = true;
            for (std::size_t r = 0; r < replicates && all; ++r) {
                const std::optional<double> value =
                    SummaryMetrics::Value(Targets[t], runs[p * replicates + r]);
                all = value.has_value();
                sum += value.value_or(0);
            }
            if (all) {
                values[p][t] = replicates == 1 ? sum : sum / static_cast<double>(replicates);
            }
        }
    }
    return values;
}

} // namespace pelloria
