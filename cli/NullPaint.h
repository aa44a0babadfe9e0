#pragma once

#include "CBowlWorld.h"

namespace pelloria {

// What painting the scene onto a surface that shows nothing does to the world:
// every CBOWL alive when its slot is reached is evaluated once, in slot order,
// which ages it and may kill it. Nothing else of the world changes in a paint.
// The runner uses this for every paint that no one sees, so that a step costs the
// simulation and not the drawing of a graph into nothing; a test holds it to the
// painter's own effect.
class NullPaint {
public:
    static void Apply(CBowlWorld& world)
    {
        auto& pool = world.CBowls;
        static_assert(CBowlWorld::CBOWL_SLOTS % 4 == 0);
        for (std::size_t group = 0; group < pool.size(); group += 4) {
            // Free slots are the common case: one test passes over four of them.
            if (!(pool[group].Alive | pool[group + 1].Alive | pool[group + 2].Alive |
                  pool[group + 3].Alive)) {
                continue;
            }
            for (std::size_t slot = group; slot < group + 4; ++slot) {
                if (pool[slot].Alive) {
                    pool[slot].EvaluateState();
                }
            }
        }
    }
};

} // namespace pelloria
