// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// What ends a run before its last step, as --stop-when names it: the run ends at
// the first step whose counts it holds for. A kind that has died out never
// returns, so each holds from its first step to the end.
enum StopCondition : std::int32_t {
    STOP_PBOWLS_EXTINCT = 0,
    STOP_CBOWLS_EXTINCT = 1,
    STOP_ANY_EXTINCT = 2,
    STOP_ALL_EXTINCT = 3,
};

constexpr bool StopHolds(StopCondition condition, std::int32_t pbowls, std::int32_t cbowls)
{
    switch (condition) {
    case STOP_PBOWLS_EXTINCT:
        return pbowls == 0;
    case STOP_CBOWLS_EXTINCT:
        return cbowls == 0;
    case STOP_ANY_EXTINCT:
        return pbowls == 0 || cbowls == 0;
    case STOP_ALL_EXTINCT:
        return pbowls == 0 && cbowls == 0;
    }
    return false;
}

} // namespace pelloria
