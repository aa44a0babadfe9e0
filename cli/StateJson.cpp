// SPDX-License-Identifier: MIT
#include "StateJson.h"

#include "CBowlWorld.h"

#include <string>

namespace pelloria {

namespace {

void Field(std::string& out, const char* name, std::int64_t value, bool first = false)
{
    if (!first) {
        out += ", ";
    }
    out += '"';
    out += name;
    out += "\": ";
    out += std::to_string(value);
}

template <typename Bowl, typename Fields>
void Creatures(std::string& out, const char* name, const Bowl& pool, Fields fields)
{
    out += "  \"";
    out += name;
    out += "\": [";
    bool first = true;
    for (std::size_t slot = 0; slot < pool.size(); ++slot) {
        const auto& bowl = pool[slot];
        if (!bowl.Alive) {
            continue;
        }
        out += first ? "\n    {" : ",\n    {";
        first = false;
        Field(out, "slot", static_cast<std::int64_t>(slot), true);
        Field(out, "x", bowl.X);
        Field(out, "y", bowl.Y);
        Field(out, "vx", bowl.VX);
        Field(out, "vy", bowl.VY);
        fields(out, bowl);
        out += '}';
    }
    out += first ? "]" : "\n  ]";
}

} // namespace

std::string StateJson::Text(const CBowlWorld& world)
{
    std::string out = "{\n  ";
    Field(out, "step", world.StepCount, true);
    out += ",\n  ";
    Field(out, "history_stage", world.HistoryStage, true);
    out += ",\n  ";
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
    Creatures(out, "pbowls", world.PBowls, [](std::string& o, const CPBowl& p) {
        Field(o, "breed_period", p.BreedPeriod);
        Field(o, "breed_counter", p.BreedCounter);
    });
    out += ",\n";
    Creatures(out, "cbowls", world.CBowls, [](std::string& o, const CCBowl& c) {
        Field(o, "life", c.Life);
        Field(o, "reset_life", c.ResetLife);
        Field(o, "life_gain", c.LifeGain);
        Field(o, "breed_life", c.BreedLife);
    });
    out += "\n}\n";
    return out;
}

} // namespace pelloria
