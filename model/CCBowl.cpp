#include "CCBowl.h"

#include "CPBowl.h"
#include "PreyGrid.h"

#include <algorithm>

namespace pelloria {

void CCBowl::Eat(CPBowl& prey)
{
    prey.Alive = false;
    Life = std::min(Life + LifeGain, MAX_LIFE);
}

// Reach is tested before the alive flag, and the first match in slot order is the
// meal.
std::int32_t CCBowl::TryEat(CPBowl* pool, std::int32_t limit)
{
    for (std::int32_t i = 0; i < limit; ++i) {
        CPBowl& prey = pool[i];
        if (InReach(X, Y, prey.X, prey.Y) && prey.Alive) {
            Eat(prey);
            return i;
        }
    }
    return -1;
}

std::int32_t CCBowl::TryEat(CPBowl* pool, const PreyGrid& grid)
{
    const std::int32_t slot = grid.FindPrey(pool, X, Y);
    if (slot >= 0) {
        Eat(pool[slot]);
    }
    return slot;
}

} // namespace pelloria
