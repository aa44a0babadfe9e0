// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace pelloria {

// Which slots of one creature pool are alive, one bit a slot, and how many. The
// walks visit living slots only, in slot order, at a cost of the living plus one
// test per 64 slots.
class LivingSet {
public:
    static constexpr std::int32_t CAPACITY = 512;

    std::int32_t Count() const { return Living; }

    bool Contains(std::int32_t slot) const { return (At(Word(slot)) >> Bit(slot) & 1u) != 0; }

    // Marks `slot` alive or free; a mark it already has changes nothing.
    void Mark(std::int32_t slot, bool alive)
    {
        if (Contains(slot) == alive) {
            return;
        }
        Words[static_cast<std::size_t>(Word(slot))] ^= std::uint64_t{1} << Bit(slot);
        Living += alive ? 1 : -1;
    }

    // Calls `visit(slot)` for the living slots below `end`, lowest first, and stops
    // at the first call that returns true; returns that slot, or -1. Each word of
    // bits is read once, when the walk reaches it: `visit` may free the slot it is
    // given but must bring none to life.
    template <typename Visit> std::int32_t FindAscending(std::int32_t end, Visit visit) const
    {
        end = std::min(end, CAPACITY);
        for (std::int32_t w = 0; w * 64 < end; ++w) {
            std::uint64_t bits = At(w);
            if ((w + 1) * 64 > end) {
                bits &= ~(~std::uint64_t{0} << Bit(end));
            }
            while (bits != 0) {
                const std::int32_t slot = w * 64 + std::countr_zero(bits);
                if (visit(slot)) {
                    return slot;
                }
                bits &= bits - 1;
            }
        }
        return -1;
    }

    // The same walk to the end, with no stop.
    template <typename Visit> void ForEachAscending(std::int32_t end, Visit visit) const
    {
        FindAscending(end, [&](std::int32_t slot) {
            visit(slot);
            return false;
        });
    }

    // Calls `visit(slot)` for the living slots below `end`, highest first. The bits
    // below the slot just visited are read again after each call, so a slot that
    // comes alive below it during the walk is visited too.
    template <typename Visit> void ForEachDescending(std::int32_t end, Visit visit) const
    {
        end = std::min(end, CAPACITY);
        if (end <= 0) {
            return;
        }
        std::int32_t w = Word(end - 1);
        std::uint64_t below = ~std::uint64_t{0} >> (63 - Bit(end - 1));
        for (; w >= 0; --w, below = ~std::uint64_t{0}) {
            std::uint64_t bits = At(w) & below;
            while (bits != 0) {
                const std::int32_t bit = 63 - std::countl_zero(bits);
                visit(w * 64 + bit);
                below = (std::uint64_t{1} << bit) - 1;
                bits = At(w) & below;
            }
        }
    }

    // The lowest free slot at or above `from`; CAPACITY when every one is alive.
    std::int32_t FirstFreeFrom(std::int32_t from) const
    {
        if (from < 0) {
            from = 0;
        }
        if (from >= CAPACITY) {
            return CAPACITY;
        }
        std::int32_t w = Word(from);
        std::uint64_t bits = ~At(w) & (~std::uint64_t{0} << Bit(from));
        while (bits == 0) {
            if (++w == WORDS) {
                return CAPACITY;
            }
            bits = ~At(w);
        }
        return w * 64 + std::countr_zero(bits);
    }

private:
    static constexpr std::int32_t WORDS = CAPACITY / 64;

    static std::int32_t Word(std::int32_t slot) { return slot >> 6; }
    std::uint64_t At(std::int32_t word) const { return Words[static_cast<std::size_t>(word)]; }
    static std::uint32_t Bit(std::int32_t slot) { return static_cast<std::uint32_t>(slot) & 63u; }

    std::array<std::uint64_t, WORDS> Words{};
    std::int32_t Living = 0;
};

} // namespace pelloria
