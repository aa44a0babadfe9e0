// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowl.h"

namespace pelloria {

// The prey. Its breeding clock fires once every BreedPeriod + 2 evaluations.
class CPBowl final : public CBowl {
public:
    static constexpr std::int32_t STATE_DEAD = 0;
    static constexpr std::int32_t STATE_MOVE = 1;
    static constexpr std::int32_t STATE_BREED = 2;

    // 0 when not alive (nothing changes), 2 when the clock fires (the counter
    // restarts), 1 otherwise (the counter advances).
    std::int32_t EvaluateState() override
    {
        if (!Alive) {
            return STATE_DEAD;
        }
        if (BreedCounter > BreedPeriod) {
            BreedCounter = 0;
            return STATE_BREED;
        }
        ++BreedCounter;
        return STATE_MOVE;
    }

    std::int32_t BreedPeriod = 0;
    std::int32_t BreedCounter = 0;
};

} // namespace pelloria
