// SPDX-License-Identifier: MIT
#pragma once

#include "Version.h"
#include "formats/SweepManifest.h"
#include "model/SettingTable.h"

namespace pelloria {

// The sweep both manifest targets check their inputs against: pbowl-limit 1 and
// 2, 3 steps from clock start 1.
inline const SweepManifest& FuzzManifest()
{
    static const SweepManifest manifest = [] {
        RunConfig base;
        base.Steps = 3;
        base.ClockStart = 1;
        const SweepPlan plan({{SettingTable::Find("pbowl-limit"), {1, 2}}}, 1, base);
        return SweepManifest(plan, PELLORIA_VERSION);
    }();
    return manifest;
}

} // namespace pelloria
