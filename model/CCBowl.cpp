#include "CCBowl.h"

#include "CPBowl.h"
#include "LivingSet.h"
#include "PreyGrid.h"

#include <algorithm>

namespace pelloria {

void CCBowl::Eat(CPBowl& prey)
{
    prey.Alive = false;
    Life = std::min(Life + LifeGain, MAX_LIFE);
}

// The first living PBOWL within reach in slot order is the meal.
std::int32_t CCBowl::TryEat(CPBowl* pool, const LivingSet& living, std::int32_t limit)
{
    for (std::int32_t i = living.NextFrom(0); i >= 0 && i < limit; i = living.NextFrom(i + 1)) {
        CPBowl& prey = pool[i];
        if (InReach(X, Y, prey.X, prey.Y)) {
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
