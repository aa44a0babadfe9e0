// SPDX-License-Identifier: MIT
#pragma once

#include "Fnv1a.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"
#include "model/RepaintSink.h"

#include <cstdint>

namespace pelloria::test {

// Ages every living CBOWL once, as each paint of the window does.
inline void AgeLikeAPaint(CBowlWorld& world)
{
    for (CCBowl& c : world.CBowls) {
        if (c.Alive) {
            c.EvaluateState();
        }
    }
}

// Runs `steps` steps as the window would at its step interval, starting at clock
// second `start`: a paint after the seeding and after every step.
inline void RunOnVirtualClock(CBowlWorld& world, ManualClock& clock, std::int64_t start,
                              std::int32_t steps)
{
    NullRepaintSink sink;
    AgeLikeAPaint(world);
    for (std::int32_t k = 1; k <= steps; ++k) {
        clock.Set(start + std::int64_t{k} * world.StepInterval / 1000);
        world.Step(sink);
        AgeLikeAPaint(world);
    }
}

// FNV-1a over everything that decides the future of a world.
class StateHash {
public:
    static std::uint64_t Of(const CBowlWorld& world)
    {
        Fnv1a h;
        for (const CPBowl& p : world.PBowls) {
            h.Add(p.Alive);
            if (p.Alive) {
                h.Add(p.X), h.Add(p.Y), h.Add(p.VX), h.Add(p.VY);
                h.Add(p.BreedPeriod), h.Add(p.BreedCounter);
            }
        }
        for (const CCBowl& c : world.CBowls) {
            h.Add(c.Alive);
            if (c.Alive) {
                h.Add(c.X), h.Add(c.Y), h.Add(c.VX), h.Add(c.VY);
                h.Add(c.Life), h.Add(c.ResetLife), h.Add(c.LifeGain), h.Add(c.BreedLife);
            }
        }
        const std::int32_t points = world.GraphPointCount();
        for (std::int32_t b = 0; b < points; ++b) {
            h.Add(world.History[static_cast<std::size_t>(b)].PBowlCount);
            h.Add(world.History[static_cast<std::size_t>(b)].CBowlCount);
        }
        h.Add(world.StepCount);
        h.Add(world.HistoryStage);
        return h.Value();
    }
};

} // namespace pelloria::test
