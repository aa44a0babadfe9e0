// SPDX-License-Identifier: MIT
#include "StateJson.h"

#include "CBowlWorld.h"
#include "CreatureFieldTable.h"

#include <string>
#include <string_view>

namespace pelloria {

namespace {

// Appends one pair, such as "step": 5. The name is written as it is, without escaping, so it must
// hold no quotes or backslashes.
void Field(std::string& out, std::string_view name, std::int64_t value, bool first = false)
{
    if (!first) {
        out += ", ";
    }
    out += '"';
    out.append(name);
    out += "\": ";
    out += std::to_string(value);
}

// Works for any pool whose elements have an Alive flag, with a table of names and member pointers
// that decides which fields appear and in what order.
template <typename Pool, typename Fields>
void Creatures(std::string& out, const char* name, const Pool& pool, const Fields& fields)
{
    out += "  \"";
    out += name;
    out += "\": [";
    bool first = true;
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const auto& bowl = pool[slot];
        // Dead slots are left out, but the living keep their pool index: with only slots 0 and 3
        // alive, the entries say 0 and 3.
        if (!bowl.Alive) {
            continue;
        }
        // The comma is written before an entry, not after it, so the last living creature needs no
        // special case.
        out += first ? "\n    {" : ",\n    {";
        first = false;
        Field(out, CreatureFieldTable::Slot, static_cast<std::int64_t>(slot), true);
        for (const auto& field : fields) {
            Field(out, field.Name, bowl.*field.Member);
        }
        out += '}';
    }
    // A pool with none alive gives [] on a single line.
    out += first ? "]" : "\n  ]";
}

} // namespace

std::string StateJson::Text(const CBowlWorld& world)
{
    std::string out = "{\n  ";
    // Passed as first because the separators at this level, which include a line break, are
    // written by hand.
    Field(out, "step", world.StepCount, true);
    out += ",\n  ";
    Field(out, "history_stage", world.HistoryStage, true);
    out += ",\n  ";
    // Limits the history to the points in use. A sample of 12 PBOWLs and 3 CBOWLs becomes [12, 3].
    const std::int32_t points = world.GraphPointCount();
    Field(out, "graph_point_count", points, true);
    out += ",\n  \"history\": [";
    for (std::int32_t b = 0; b < points; ++b) {
        const PopulationSample& entry = world.History[static_cast<std::size_t>(b)];
        out += b == 0 ? "[" : ", [";
        out += std::to_string(entry.PBowlCount);
        out += ", ";
        out += std::to_string(entry.CBowlCount);
        out += ']';
    }
    out += "],\n";
    Creatures(out, "pbowls", world.PBowls, CreatureFieldTable::PBowlFields);
    out += ",\n";
    Creatures(out, "cbowls", world.CBowls, CreatureFieldTable::CBowlFields);
    out += "\n}\n";
    return out;
}

} // namespace pelloria
