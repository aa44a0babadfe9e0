// SPDX-License-Identifier: MIT
#include "display/CreatureAt.h"

#include "display/CreaturePictures.h"
#include "model/CBowlWorld.h"

namespace pelloria {

namespace {

// Finds the creature seen at a point by searching against the drawing order, so the first hit is
// the topmost one. Each pool is walked from its highest slot down, dead creatures are passed over,
// and PBowls are tried only when no CBowl is hit.
template <typename Pool>
std::optional<std::int32_t> TopmostOf(const Pool& pool, std::int32_t x, std::int32_t y)
{
    for (auto slot = static_cast<std::int32_t>(pool.size()) - 1; slot >= 0; --slot) {
        const CBowl& bowl = pool[static_cast<std::size_t>(slot)];
        const Rect picture = CreaturePictureRect(bowl);
        // Left and top count as inside, right and bottom do not: at X 100 the picture covers x 100
        // to 131.
        if (bowl.Alive && x >= picture.Left && x < picture.Right && y >= picture.Top &&
            y < picture.Bottom) {
            return slot;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<CreatureRef> CreatureAt(const CBowlWorld& world, std::int32_t x, std::int32_t y)
{
    if (const auto slot = TopmostOf(world.CBowls, x, y)) {
        return CreatureRef{CreatureKind::CBowl, *slot};
    }
    if (const auto slot = TopmostOf(world.PBowls, x, y)) {
        return CreatureRef{CreatureKind::PBowl, *slot};
    }
    return std::nullopt;
}

Rect CreaturePictureRect(const CBowl& bowl)
{
    return {bowl.X, bowl.Y, bowl.X + CREATURE_PICTURE_SIDE, bowl.Y + CREATURE_PICTURE_SIDE};
}

} // namespace pelloria
