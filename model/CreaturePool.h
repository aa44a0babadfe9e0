// SPDX-License-Identifier: MIT
#pragma once

#include "model/LivingSet.h"

#include <array>
#include <cstdint>

namespace pelloria {

// N creatures by value, slot by slot, with the set of the living slots. Each
// creature's alive flag is bound to its slot, so the set and its count stay true
// however a flag changes: by the step, by ageing, or by a caller writing a
// creature. Copies of a pool are bound to their own set.
template <typename Bowl, std::int32_t N> class CreaturePool {
    static_assert(N > 0 && N <= LivingSet::CAPACITY);

public:
    CreaturePool() { Bind(); }
    CreaturePool(const CreaturePool& other) : Bowls(other.Bowls), Living(other.Living) { Bind(); }
    CreaturePool& operator=(const CreaturePool& other)
    {
        // Each creature's assignment marks its own slot.
        for (std::size_t i = 0; i < Bowls.size(); ++i) {
            Bowls[i] = other.Bowls[i];
        }
        return *this;
    }
    ~CreaturePool() = default;

    Bowl& operator[](std::size_t slot) { return Bowls[slot]; }
    const Bowl& operator[](std::size_t slot) const { return Bowls[slot]; }
    // Throws std::out_of_range for a slot past the pool, as std::array does.
    const Bowl& at(std::size_t slot) const { return Bowls.at(slot); }
    static constexpr std::size_t size() { return static_cast<std::size_t>(N); }
    Bowl* data() { return Bowls.data(); }
    const Bowl* data() const { return Bowls.data(); }
    auto begin() { return Bowls.begin(); }
    auto end() { return Bowls.end(); }
    auto begin() const { return Bowls.begin(); }
    auto end() const { return Bowls.end(); }

    const LivingSet& LivingSlots() const { return Living; }

private:
    void Bind()
    {
        for (std::int32_t i = 0; i < N; ++i) {
            Bowls[static_cast<std::size_t>(i)].Alive.Bind(&Living, i);
        }
    }

    std::array<Bowl, static_cast<std::size_t>(N)> Bowls;
    LivingSet Living;
};

} // namespace pelloria
