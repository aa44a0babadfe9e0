// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"

#include <cstdint>

namespace pelloria {

enum class CreatureKind { PBowl, CBowl };

// One creature of a world, named by its kind and slot.
struct CreatureRef {
    CreatureKind Kind;
    std::int32_t Slot;

    friend bool operator==(const CreatureRef&, const CreatureRef&) = default;

    // The creature in `world` while it lives; null for a dead one or a slot its
    // kind does not have.
    const CBowl* LivingIn(const CBowlWorld& world) const
    {
        const std::int32_t slotCount =
            Kind == CreatureKind::CBowl ? CBowlWorld::CBOWL_SLOTS : CBowlWorld::PBOWL_SLOTS;
        if (Slot < 0 || Slot >= slotCount) {
            return nullptr;
        }
        const auto index = static_cast<std::size_t>(Slot);
        const CBowl& bowl = Kind == CreatureKind::CBowl
                                ? static_cast<const CBowl&>(world.CBowls[index])
                                : world.PBowls[index];
        return bowl.Alive ? &bowl : nullptr;
    }
};

} // namespace pelloria
