// SPDX-License-Identifier: MIT
#pragma once

#include "run/Cycles.h"
#include "run/RunObserver.h"

#include <cstdint>
#include <vector>

namespace pelloria {

// Each kind's cycles (Cycles) over the window of a run from step `from` to the last
// step at which both kinds live. A kind that dies out never returns, so the window
// ends at the first extinction, and its cycles are measured then or after the
// run's last step. Its thresholds are the mean and deviation of the whole window,
// which no step before its end knows, so the window's counts are kept until then:
// 2 bytes a count, 4 bytes a step of the window.
class CycleStatistics final : public RunObserver {
public:
    explicit CycleStatistics(std::int64_t from) : From(from) {}

    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override;
    void OnFinished() override { Close(); }

    const Cycles& PBowls() const { return PBowlCycles; }
    const Cycles& CBowls() const { return CBowlCycles; }

private:
    void Close();

    std::int64_t From;
    bool Closed = false;
    std::vector<std::uint16_t> PBowlCounts;
    std::vector<std::uint16_t> CBowlCounts;
    Cycles PBowlCycles;
    Cycles CBowlCycles;
};

} // namespace pelloria
