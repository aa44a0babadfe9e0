// SPDX-License-Identifier: MIT
#pragma once

#include "model/CBowlWorld.h"
#include "model/CreatureFieldTable.h"
#include "model/SettingTable.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace pelloria::test {

// The first slot of two pools in which a creature differs in its alive flag or in
// any field of its kind's list, as "<kind> slot <n>"; empty when none does.
template <typename Pool>
std::string PoolDifference(const Pool& a, const Pool& b, std::string_view kind, bool everything)
{
    using Bowl = std::remove_cvref_t<decltype(a[0])>;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Bowl& x = a[i];
        const Bowl& y = b[i];
        if (!everything && !x.Alive && !y.Alive) {
            continue;
        }
        bool same = x.Alive == y.Alive;
        for (const auto& field : CreatureFieldTable::FieldsOf<Bowl>()) {
            same = same && x.*field.Member == y.*field.Member;
        }
        if (!same) {
            return std::string(kind) + " slot " + std::to_string(i);
        }
    }
    return {};
}

// How much of two worlds must agree. A reset leaves what free slots and the
// history held before, which no later step reads, so after a reset only the
// living creatures can agree with a fresh run.
enum class Compare { Everything, Living };

// The first field in which two worlds differ, named; empty when every field of
// every slot (only the living ones for Compare::Living), the settings, the
// counters and (for Compare::Everything) the history agree.
inline std::string WorldDifference(const CBowlWorld& a, const CBowlWorld& b,
                                   Compare scope = Compare::Everything)
{
    const bool everything = scope == Compare::Everything;
    for (const std::string& difference :
         {PoolDifference(a.PBowls, b.PBowls, "PBOWL", everything),
          PoolDifference(a.CBowls, b.CBowls, "CBOWL", everything)}) {
        if (!difference.empty()) {
            return difference;
        }
    }
    bool sameSettings = a.GraphScale == b.GraphScale && a.FrameSize == b.FrameSize;
    for (const SettingSpec& setting : SettingTable::All()) {
        sameSettings = sameSettings && a.*setting.Field == b.*setting.Field;
    }
    if (!sameSettings) {
        return "settings";
    }
    if (!(a.ArenaRect == b.ArenaRect)) {
        return "arena";
    }
    if (a.StepCount != b.StepCount || a.HistoryStage != b.HistoryStage) {
        return "step counter or history stage";
    }
    if (everything && a.History != b.History) {
        return "history";
    }
    if (a.Random.GetState() != b.Random.GetState()) {
        return "random state";
    }
    return {};
}

} // namespace pelloria::test
