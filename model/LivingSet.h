#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace pelloria {

// Which slots of one creature pool are alive, one bit a slot, and how many. The
// walks re-read the bits on every call, so a slot that comes alive during a walk
// is found if the walk has not passed it yet.
class LivingSet {
public:
    static constexpr std::int32_t CAPACITY = 512;

    std::int32_t Count() const { return Living; }

    bool Contains(std::int32_t slot) const
    {
        return (At(Word(slot)) >> Bit(slot) & 1u) != 0;
    }

    // Marks `slot` alive or free; a mark it already has changes nothing.
    void Mark(std::int32_t slot, bool alive)
    {
        if (Contains(slot) == alive) {
            return;
        }
        Words[static_cast<std::size_t>(Word(slot))] ^= std::uint64_t{1} << Bit(slot);
        Living += alive ? 1 : -1;
    }

    // The lowest living slot at or above `from`, or -1.
    std::int32_t NextFrom(std::int32_t from) const
    {
        if (from < 0) {
            from = 0;
        }
        if (from >= CAPACITY) {
            return -1;
        }
        std::int32_t w = Word(from);
        std::uint64_t bits = At(w) & (~std::uint64_t{0} << Bit(from));
        while (bits == 0) {
            if (++w == WORDS) {
                return -1;
            }
            bits = At(w);
        }
        return w * 64 + std::countr_zero(bits);
    }

    // The highest living slot below `end`, or -1.
    std::int32_t PreviousBefore(std::int32_t end) const
    {
        if (end > CAPACITY) {
            end = CAPACITY;
        }
        if (end <= 0) {
            return -1;
        }
        const std::int32_t last = end - 1;
        std::int32_t w = Word(last);
        std::uint64_t bits =
            At(w) & (~std::uint64_t{0} >> (63 - Bit(last)));
        while (bits == 0) {
            if (--w < 0) {
                return -1;
            }
            bits = At(w);
        }
        return w * 64 + 63 - std::countl_zero(bits);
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
