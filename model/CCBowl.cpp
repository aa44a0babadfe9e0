// SPDX-License-Identifier: MIT
#include "model/CCBowl.h"

#include "model/CPBowl.h"
#include "model/LivingSet.h"
#include "model/PreyGrid.h"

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
    const std::int32_t slot = living.FindAscending(
        limit, [&](std::int32_t i) { return InReach(X, Y, pool[i].X, pool[i].Y); });
    if (slot >= 0) {
        Eat(pool[slot]);
    }
    return slot;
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
