// SPDX-License-Identifier: MIT
#pragma once

#include "model/CCBowl.h"
#include "model/CPBowl.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace pelloria {

// A field of a creature as the outputs name it.
template <typename Bowl> struct CreatureField {
    std::string_view Name;
    std::int32_t Bowl::*Member;
};

// Every field of each kind of creature besides its alive flag, in the order the
// outputs and the tooltip give them after the slot. Whatever reads or compares a
// creature goes through these lists.
class CreatureFieldTable {
public:
    static constexpr std::string_view Slot = "slot";

    static constexpr std::array<CreatureField<CPBowl>, 6> PBowlFields{{
        {"x", &CPBowl::X},
        {"y", &CPBowl::Y},
        {"vx", &CPBowl::VX},
        {"vy", &CPBowl::VY},
        {"breed_period", &CPBowl::BreedPeriod},
        {"breed_counter", &CPBowl::BreedCounter},
    }};
    static constexpr std::array<CreatureField<CCBowl>, 8> CBowlFields{{
        {"x", &CCBowl::X},
        {"y", &CCBowl::Y},
        {"vx", &CCBowl::VX},
        {"vy", &CCBowl::VY},
        {"life", &CCBowl::Life},
        {"reset_life", &CCBowl::ResetLife},
        {"life_gain", &CCBowl::LifeGain},
        {"breed_life", &CCBowl::BreedLife},
    }};

    template <typename Bowl> static constexpr const auto& FieldsOf()
    {
        if constexpr (std::is_same_v<Bowl, CCBowl>) {
            return CBowlFields;
        } else {
            return PBowlFields;
        }
    }
};

} // namespace pelloria
