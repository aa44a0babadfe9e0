// SPDX-License-Identifier: MIT
#include "run/RunStatistics.h"

#include "run/RunConfig.h"

#include <algorithm>

namespace pelloria {

// Folds each step's counts into running figures, without storing the counts here. OnSample hands
// them to Add for both kinds, and to the cycles when those are measured; OnFinished then copies
// the cycles' results out. Final and the first extinction follow every step, the other figures
// only the measured ones.
void PopulationStatistics::Add(std::int64_t step, std::int32_t count, bool measured)
{
    Final = count;
    if (count == 0 && !FirstExtinctStep) {
        FirstExtinctStep = step;
    }
    if (!measured) {
        return;
    }
    // The first measured count sets both bounds: after 5 and 3, Min is 3, not the 0 it started
    // with.
    if (Samples == 0) {
        Min = count;
        Max = count;
    } else {
        Min = std::min(Min, count);
        Max = std::max(Max, count);
    }
    Sum += count;
    ++Samples;
}

RunStatistics::RunStatistics(const RunConfig& config) : From(config.MetricsFrom)
{
    if (config.MeasuresCycles()) {
        Cycles.emplace(From);
    }
}

void RunStatistics::OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
{
    const bool measured = step >= From;
    PBowls.Add(step, pbowls, measured);
    CBowls.Add(step, cbowls, measured);
    Steps = step;
    Coexist = pbowls > 0 && cbowls > 0;
    if (measured && Coexist) {
        ++CoexistSteps;
    }
    if (Cycles) {
        Cycles->OnSample(step, pbowls, cbowls);
    }
}

void RunStatistics::OnFinished()
{
    if (!Cycles) {
        return;
    }
    // The results are read after the cycles' own OnFinished and before the reset destroys them.
    Cycles->OnFinished();
    PBowls.Period = Cycles->PBowls().Period;
    PBowls.Amplitude = Cycles->PBowls().Amplitude;
    CBowls.Period = Cycles->CBowls().Period;
    CBowls.Amplitude = Cycles->CBowls().Amplitude;
    // What stays of a run is its numbers, not its counts.
    Cycles.reset();
}

} // namespace pelloria
