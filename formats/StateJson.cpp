// SPDX-License-Identifier: MIT
#include "formats/StateJson.h"

#include "model/CBowlWorld.h"
#include "model/CreatureFieldTable.h"
#include "json/JsonText.h"

#include <string>

namespace pelloria {

namespace {

// Renders a world as one JSON object: its counters, the part of the history that is shown, then
// both pools of creatures. One template serves the two pools, because a table of names and member
// pointers tells it which fields to write. Dead slots are passed over, so each creature carries
// its slot number, without which its place in the pool would be lost.
template <typename Pool, typename Fields>
OrderedJson Creatures(const Pool& pool, const Fields& fields)
{
    OrderedJson creatures = OrderedJson::array();
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const auto& bowl = pool[slot];
        if (!bowl.Alive) {
            continue;
        }
        OrderedJson creature{{std::string(CreatureFieldTable::Slot), slot}};
        for (const auto& field : fields) {
            creature[std::string(field.Name)] = bowl.*field.Member;
        }
        creatures.push_back(std::move(creature));
    }
    return creatures;
}

} // namespace

std::string StateJson::Text(const CBowlWorld& world, std::optional<std::string_view> seeding)
{
    const std::int32_t points = world.GraphPointCount();
    OrderedJson history = OrderedJson::array();
    for (std::int32_t b = 0; b < points; ++b) {
        const PopulationSample& entry = world.History[static_cast<std::size_t>(b)];
        // Each entry becomes an array of two numbers, PBOWLs first.
        history.push_back({entry.PBowlCount, entry.CBowlCount});
    }
    // The keys are added in the order they are to be read.
    OrderedJson state = OrderedJson::object();
    if (seeding) {
        state["seeding"] = std::string(*seeding);
    }
    state["step"] = world.StepCount;
    state["history_stage"] = world.HistoryStage;
    state["graph_point_count"] = points;
    state["history"] = std::move(history);
    state["pbowls"] = Creatures(world.PBowls, CreatureFieldTable::PBowlFields);
    state["cbowls"] = Creatures(world.CBowls, CreatureFieldTable::CBowlFields);
    // One creature a line, as a person reads it and a diff compares it.
    return JsonText::Write(state, JsonLayout::Records);
}

} // namespace pelloria
