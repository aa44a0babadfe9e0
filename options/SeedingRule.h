// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"

#include <cstdint>
#include <optional>

namespace pelloria {

// Which world a run starts from. The seeding given (--seeding, a SeedKind)
// decides; without one, a run given any setting or arena size seeds as a reset
// does, as in a window whose settings or arena were changed, and any other as the
// window's first world. Stored commands and replays keep that meaning.
class SeedingRule {
public:
    static SeedKind Kind(bool changesWorld, std::optional<std::int32_t> seeding)
    {
        if (seeding) {
            return static_cast<SeedKind>(*seeding);
        }
        return changesWorld ? SEED_RESET : SEED_INITIAL;
    }

    // The seeding a command must state to make the run: none when the rule
    // without it gives the same world.
    static std::optional<std::int32_t> Stated(bool changesWorld,
                                              std::optional<std::int32_t> seeding)
    {
        if (seeding && Kind(changesWorld, std::nullopt) != *seeding) {
            return seeding;
        }
        return std::nullopt;
    }
};

} // namespace pelloria
