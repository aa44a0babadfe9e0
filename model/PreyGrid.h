// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace pelloria {

class CPBowl;
class LivingSet;

// The living PBOWLs among the leading slots of a pool, bucketed by position, so
// that a hunter finds the lowest-numbered living PBOWL within its reach by looking
// at a few buckets instead of every slot. It answers exactly what the linear scan
// of CCBowl::TryEat answers, as long as no PBOWL moves or comes alive after Build:
// true for the whole CBOWL pass of a step, where PBOWLs only die.
class PreyGrid {
public:
    // Builds over the living slots among 0..limit-1 of `pool`, as `living` lists
    // them; a limit of 0 or less holds nothing.
    void Build(const CPBowl* pool, const LivingSet& living, std::int32_t limit);

    // The lowest slot, among those built, whose PBOWL is still alive and within
    // the reach of a hunter at (x, y); -1 if there is none.
    std::int32_t FindPrey(const CPBowl* pool, std::int32_t x, std::int32_t y) const;

private:
    // 32-pixel cells over the largest arena with room around it. A position
    // outside falls into the nearest border cell, which keeps the mapping
    // monotonic, so every PBOWL within reach still lies in a cell the search visits.
    static constexpr std::int32_t CELL_SHIFT = 5;
    static constexpr std::int32_t ORIGIN_X = 0;
    static constexpr std::int32_t ORIGIN_Y = 96;
    static constexpr std::int32_t COLUMNS = 32;
    static constexpr std::int32_t ROWS = 24;
    static constexpr std::int32_t CELLS = COLUMNS * ROWS;
    static constexpr std::int32_t SLOTS = 512;

    static std::int32_t Column(std::int64_t x);
    static std::int32_t Row(std::int64_t y);

    struct Entry {
        std::int32_t X;
        std::int32_t Y;
        std::int32_t Slot;
    };

    // Entries of cell c are Entries[CellStart[c] .. CellStart[c + 1]), in slot order.
    std::array<std::uint16_t, CELLS + 1> CellStart{};
    std::array<Entry, SLOTS> Entries{};
    std::array<std::uint16_t, SLOTS> CellOfEntry{};
};

} // namespace pelloria
