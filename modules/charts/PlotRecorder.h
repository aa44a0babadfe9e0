// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/ColumnBins.h"
#include "modules/charts/PhaseTrace.h"
#include "run/RunObserver.h"

#include <cstdint>
#include <optional>

namespace pelloria {

// What the population chart and the phase portrait need of a run, gathered while
// it goes in memory that does not grow with the number of steps.
class PlotRecorder final : public RunObserver {
public:
    // For a run of `steps` steps drawn `columns` pixel columns wide.
    PlotRecorder(std::int64_t steps, std::int32_t columns);

    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override;

    std::int64_t Steps() const { return StepCount; }
    const ColumnBins& PBowls() const { return PBowlBins; }
    const ColumnBins& CBowls() const { return CBowlBins; }
    const PhaseTrace& Phase() const { return Trace; }
    // The first step with none left of the kind.
    std::optional<std::int64_t> PBowlsDieOut() const { return PBowlsGone; }
    std::optional<std::int64_t> CBowlsDieOut() const { return CBowlsGone; }

private:
    std::int64_t StepCount;
    ColumnBins PBowlBins;
    ColumnBins CBowlBins;
    PhaseTrace Trace;
    std::optional<std::int64_t> PBowlsGone;
    std::optional<std::int64_t> CBowlsGone;
};

} // namespace pelloria
