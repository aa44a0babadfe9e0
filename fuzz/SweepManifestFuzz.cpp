// SPDX-License-Identifier: MIT
// The sweep manifest (sweep.json) found in a --csv-dir, checked against one sweep:
// pbowl-limit 1 and 2, 3 steps from clock start 1.
#include "CliError.h"
#include "FuzzInput.h"
#include "SettingTable.h"
#include "Version.h"
#include "sweep/SweepManifest.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    static const SweepManifest manifest = [] {
        RunConfig base;
        base.Steps = 3;
        base.ClockStart = 1;
        const SweepPlan plan({{SettingTable::Find("pbowl-limit"), {1, 2}}}, 1, base);
        return SweepManifest(plan, PELLORIA_VERSION);
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool resume : {false, true}) {
        try {
            manifest.Matches(text, "runs", "runs/sweep.json", resume);
        } catch (const CliError& error) {
            FuzzInput::CheckMessage(error.what());
        }
    }
    return 0;
}
