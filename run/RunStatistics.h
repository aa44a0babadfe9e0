// SPDX-License-Identifier: MIT
#pragma once

#include "run/CycleStatistics.h"
#include "run/RunObserver.h"

#include <cstdint>
#include <optional>

namespace pelloria {

struct RunConfig;

// One kind's final count; over the steps measured its minimum, maximum and mean;
// the first step at which it was extinct, over every step; and its cycles' period
// and amplitude when they are measured.
struct PopulationStatistics {
    std::int32_t Final = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int64_t Sum = 0;
    // The steps measured; with none, there is no minimum, maximum or mean.
    std::int64_t Samples = 0;
    std::optional<std::int64_t> FirstExtinctStep;
    std::optional<double> Period = std::nullopt;
    std::optional<double> Amplitude = std::nullopt;

    void Add(std::int64_t step, std::int32_t count, bool measured);
    bool Measured() const { return Samples > 0; }
    double Mean() const
    {
        return Samples == 0 ? 0.0 : static_cast<double>(Sum) / static_cast<double>(Samples);
    }
};

// Gathers the statistics of a run: both kinds' and the run's own. The steps
// measured are those from the config's MetricsFrom on; the cycles are measured
// only when one of its metrics needs them, since their counts are kept.
class RunStatistics final : public RunObserver {
public:
    // Every step measured, without the cycles.
    RunStatistics() = default;
    explicit RunStatistics(const RunConfig& config);

    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override;
    void OnFinished() override;

    PopulationStatistics PBowls;
    PopulationStatistics CBowls;
    // The run's last step: its steps, or the step at which its stop condition held.
    std::int64_t Steps = 0;
    // Whether both kinds live at the last step.
    bool Coexist = false;
    // The steps measured at which both kinds live: since neither returns once it
    // has died out, a window from the first step measured.
    std::int64_t CoexistSteps = 0;

private:
    std::int64_t From = 0;
    std::optional<CycleStatistics> Cycles;
};

} // namespace pelloria
