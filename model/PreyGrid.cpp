// SPDX-License-Identifier: MIT
#include "model/PreyGrid.h"

#include "model/CCBowl.h"
#include "model/CPBowl.h"
#include "model/LivingSet.h"

#include <algorithm>
#include <limits>

namespace pelloria {

// Sorts living PBOWLs into fixed grid cells with a counting sort, then answers a lowest-slot query
// from just the cells a hunter's reach touches. Build and FindPrey both map positions through
// Column and Row, so an entry is sought by the same rule that filed it. Build must run first and
// FindPrey needs the same pool, because entries keep copied positions while Alive is read afresh
// from the pool.
std::int32_t PreyGrid::Column(std::int64_t x)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>((x - ORIGIN_X) >> CELL_SHIFT, 0, COLUMNS - 1));
}

// The arithmetic shift rounds down before the clamp: y = 200 gives (200 - 96) >> 5 = 3, while y =
// 50 gives -2 and lands in row 0.
std::int32_t PreyGrid::Row(std::int64_t y)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>((y - ORIGIN_Y) >> CELL_SHIFT, 0, ROWS - 1));
}

void PreyGrid::Build(const CPBowl* pool, const LivingSet& living, std::int32_t limit)
{
    const std::int32_t count = std::clamp(limit, 0, SLOTS);
    CellStart.fill(0);
    // Counting sort by cell; visiting the slots in ascending order keeps every
    // cell's entries in slot order.
    living.ForEachAscending(count, [&](std::int32_t i) {
        const CPBowl& p = pool[i];
        const auto cell = static_cast<std::uint16_t>(Row(p.Y) * COLUMNS + Column(p.X));
        CellOfEntry[static_cast<std::size_t>(i)] = cell;
        // Counting one place up lets the running sum below turn CellStart[c] into the number of
        // entries before cell c: counts 2, 0, 3 become starts 0, 2, 2, 5.
        ++CellStart[cell + 1u];
    });
    for (std::size_t c = 1; c < CellStart.size(); ++c) {
        CellStart[c] = static_cast<std::uint16_t>(CellStart[c] + CellStart[c - 1]);
    }
    // The write positions advance in a copy, so CellStart keeps the bounds that FindPrey reads.
    std::array<std::uint16_t, CELLS> next{};
    std::copy(CellStart.begin(), CellStart.end() - 1, next.begin());
    living.ForEachAscending(count, [&](std::int32_t i) {
        const CPBowl& p = pool[i];
        const std::uint16_t cell = CellOfEntry[static_cast<std::size_t>(i)];
        Entries[next[cell]++] = {p.X, p.Y, i};
    });
}

std::int32_t PreyGrid::FindPrey(const CPBowl* pool, std::int32_t x, std::int32_t y) const
{
    const std::int32_t firstColumn = Column(std::int64_t{x} - CCBowl::REACH_BEHIND);
    const std::int32_t lastColumn = Column(std::int64_t{x} + CCBowl::REACH_AHEAD);
    const std::int32_t firstRow = Row(std::int64_t{y} - CCBowl::REACH_BEHIND);
    const std::int32_t lastRow = Row(std::int64_t{y} + CCBowl::REACH_AHEAD);

    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
            const std::int32_t cell = row * COLUMNS + column;
            const std::uint16_t end = CellStart[static_cast<std::size_t>(cell) + 1];
            for (std::uint16_t e = CellStart[static_cast<std::size_t>(cell)]; e < end; ++e) {
                const Entry& entry = Entries[e];
                // Slots ascend within a cell, so no later entry here can beat the best one.
                if (entry.Slot >= best) {
                    break;
                }
                if (CCBowl::InReach(x, y, entry.X, entry.Y) && pool[entry.Slot].Alive) {
                    best = entry.Slot;
                    break;
                }
            }
        }
    }
    return best == std::numeric_limits<std::int32_t>::max() ? -1 : best;
}

} // namespace pelloria
