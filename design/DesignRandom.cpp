// SPDX-License-Identifier: MIT
#include "design/DesignRandom.h"

namespace pelloria {

std::uint64_t DesignRandom::Below(std::uint64_t count)
{
    // Rejects the 2^64 mod count lowest draws so that every value is equally likely.
    const std::uint64_t rejected = (0 - count) % count;
    std::uint64_t draw = Engine();
    while (draw < rejected) {
        draw = Engine();
    }
    return draw % count;
}

double DesignRandom::Unit()
{
    return static_cast<double>(Engine() >> 11) * 0x1.0p-53;
}

} // namespace pelloria
