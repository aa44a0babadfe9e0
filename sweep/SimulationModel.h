// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "run/RunConfig.h"
#include "run/RunMetric.h"
#include "sweep/AbcModel.h"

#include <atomic>
#include <vector>

namespace pelloria {

// The simulation as ABC-SMC's model: each point a design row run `replicates`
// times through SweepPlan and SweepRunner, whose workers take the runs as they
// free up. A run's value is the one its summary cell stands for; a point's value
// of a target is the mean over its runs that have one (PointValues).
class SimulationModel final : public AbcModel {
public:
    SimulationModel(std::vector<VariedSetting> vary, std::vector<RunMetric> targets,
                    const RunConfig& base, std::int64_t replicates, std::int64_t jobs,
                    const std::atomic<bool>* stop);

    std::int64_t RunsPerPoint() const override { return Replicates; }
    std::vector<TargetValues> Run(std::span<const std::vector<std::int32_t>> points,
                                  std::int64_t firstClockStart,
                                  const std::function<void()>& onRunDone) override;

    // Each point's values from its `replicates` runs' in a row: a target's mean
    // over the runs that have it, none only when none has. So a target that some
    // runs lack (no cycle) does not put the point at an infinite distance, and
    // more runs make a point's mean, and so the seed's floor, steadier.
    static std::vector<TargetValues> PointValues(std::span<const TargetValues> runs,
                                                 std::size_t replicates);

private:
    std::vector<VariedSetting> Vary;
    std::vector<RunMetric> Targets;
    RunConfig Base;
    std::int64_t Replicates;
    std::int64_t Jobs;
    const std::atomic<bool>* Stop;
};

} // namespace pelloria
