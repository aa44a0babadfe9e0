// SPDX-License-Identifier: MIT
#pragma once

#include "CBowlWorld.h"

#include <string>
#include <tuple>

namespace pelloria::test {

// How much of two worlds must agree. A reset leaves what free slots and the
// history held before, which no later step reads, so after a reset only the
// living creatures can agree with a fresh run.
enum class Compare { Everything, Living };

// The first field in which two worlds differ, named; empty when every field of
// every slot (only the living ones for Compare::Living), the settings, the
// counters and (for Compare::Everything) the history agree.
inline std::string WorldDifference(const CBowlWorld& a, const CBowlWorld& b,
                                   Compare scope = Compare::Everything)
{
    const bool everything = scope == Compare::Everything;
    for (std::size_t i = 0; i < CBowlWorld::PBOWL_SLOTS; ++i) {
        const CPBowl& p = a.PBowls[i];
        const CPBowl& q = b.PBowls[i];
        if (!everything && !p.Alive && !q.Alive) {
            continue;
        }
        if (std::tie(p.Alive, p.X, p.Y, p.VX, p.VY, p.BreedPeriod, p.BreedCounter) !=
            std::tie(q.Alive, q.X, q.Y, q.VX, q.VY, q.BreedPeriod, q.BreedCounter)) {
            return "PBOWL slot " + std::to_string(i);
        }
    }
    for (std::size_t i = 0; i < CBowlWorld::CBOWL_SLOTS; ++i) {
        const CCBowl& c = a.CBowls[i];
        const CCBowl& d = b.CBowls[i];
        if (!everything && !c.Alive && !d.Alive) {
            continue;
        }
        if (std::tie(c.Alive, c.X, c.Y, c.VX, c.VY, c.Life, c.ResetLife, c.LifeGain, c.BreedLife) !=
            std::tie(d.Alive, d.X, d.Y, d.VX, d.VY, d.Life, d.ResetLife, d.LifeGain, d.BreedLife)) {
            return "CBOWL slot " + std::to_string(i);
        }
    }
    const auto settings = [](const CBowlWorld& w) {
        return std::tie(w.StepInterval, w.PBowlSpeed, w.CBowlSpeed, w.PBowlInitialCount,
                        w.CBowlInitialCount, w.CBowlInitialLife, w.CBowlGain, w.CBowlBreedLife,
                        w.PBowlBreedSpeed, w.PBowlLimit, w.GraphScale, w.FrameSize);
    };
    if (settings(a) != settings(b)) {
        return "settings";
    }
    if (!(a.ArenaRect == b.ArenaRect)) {
        return "arena";
    }
    if (a.StepCount != b.StepCount || a.HistoryStage != b.HistoryStage) {
        return "step counter or history stage";
    }
    if (everything && a.History != b.History) {
        return "history";
    }
    if (a.Random.GetState() != b.Random.GetState()) {
        return "random state";
    }
    return {};
}

} // namespace pelloria::test
