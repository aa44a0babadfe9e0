// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"

namespace pelloria::test {

// Frees every slot of both pools, for a test that places its own creatures.
inline void EmptyPools(CBowlWorld& world)
{
    for (CPBowl& p : world.PBowls) {
        p.Alive = false;
    }
    for (CCBowl& c : world.CBowls) {
        c.Alive = false;
    }
}

} // namespace pelloria::test
