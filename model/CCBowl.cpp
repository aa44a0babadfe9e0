#include "CCBowl.h"

#include "CPBowl.h"

#include <algorithm>

namespace pelloria {

std::int32_t CCBowl::TryEat(CPBowl* pool, std::int32_t limit)
{
    for (std::int32_t i = 0; i < limit; ++i) {
        CPBowl& prey = pool[i];
        const bool inReach =
            X - 7 < prey.X && prey.X < X + 21 && Y - 7 < prey.Y && prey.Y < Y + 21;
        if (inReach && prey.Alive) {
            prey.Alive = false;
            Life = std::min(Life + LifeGain, MAX_LIFE);
            return i;
        }
    }
    return -1;
}

} // namespace pelloria
