// SPDX-License-Identifier: MIT
#pragma once

#include "CCBowl.h"
#include "CPBowl.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pelloria {

// A field of a creature as the outputs name it.
template <typename Bowl> struct CreatureField {
    std::string_view Name;
    std::int32_t Bowl::*Member;
};

// What the outputs tell of each living creature after its slot, in this order.
class CreatureFields {
public:
    static constexpr std::string_view Slot = "slot";

    static constexpr std::array<CreatureField<CPBowl>, 6> PBowl{{
        {"x", &CPBowl::X},
        {"y", &CPBowl::Y},
        {"vx", &CPBowl::VX},
        {"vy", &CPBowl::VY},
        {"breed_period", &CPBowl::BreedPeriod},
        {"breed_counter", &CPBowl::BreedCounter},
    }};
    static constexpr std::array<CreatureField<CCBowl>, 8> CBowl{{
        {"x", &CCBowl::X},
        {"y", &CCBowl::Y},
        {"vx", &CCBowl::VX},
        {"vy", &CCBowl::VY},
        {"life", &CCBowl::Life},
        {"reset_life", &CCBowl::ResetLife},
        {"life_gain", &CCBowl::LifeGain},
        {"breed_life", &CCBowl::BreedLife},
    }};
};

} // namespace pelloria
