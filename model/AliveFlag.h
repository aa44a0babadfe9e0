// SPDX-License-Identifier: MIT
#pragma once

#include "model/LivingSet.h"

#include <cstdint>

namespace pelloria {

// Whether a creature is alive. A flag bound to a slot of a pool keeps that pool's
// LivingSet true on every change, whoever makes it; the flag of a creature outside
// any pool is a plain value. This is the one place where a creature's life begins
// or ends.
class AliveFlag {
public:
    AliveFlag() = default;
    // A copy carries the value and is bound to nothing.
    AliveFlag(const AliveFlag& other) : Value(other.Value) {}
    // Assignment takes the value and keeps this flag's own slot.
    AliveFlag& operator=(const AliveFlag& other) { return *this = other.Value; }

    AliveFlag& operator=(bool alive)
    {
        if (alive != Value) {
            Value = alive;
            if (Owner != nullptr) {
                Owner->Mark(Slot, alive);
            }
        }
        return *this;
    }

    operator bool() const { return Value; }

    // From now on changes are marked in `slot` of `owner`, which must agree with
    // the value already.
    void Bind(LivingSet* owner, std::int32_t slot)
    {
        Owner = owner;
        Slot = slot;
    }

private:
    LivingSet* Owner = nullptr;
    std::int32_t Slot = 0;
    bool Value = false;
};

} // namespace pelloria
