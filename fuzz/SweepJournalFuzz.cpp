// SPDX-License-Identifier: MIT
// A sweep's journal as --resume reads it, for shard 1/2 of a sweep of six runs:
// pbowl-limit 1, 2 and 3, twice each, 3 steps from clock start 1.
#include "FuzzInput.h"
#include "Version.h"
#include "base/CliError.h"
#include "formats/SweepJournal.h"
#include "formats/SweepManifest.h"
#include "model/SettingTable.h"

#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    static const SweepPlan plan = [] {
        RunConfig base;
        base.Steps = 3;
        base.ClockStart = 1;
        return SweepPlan({{SettingTable::Find("pbowl-limit"), {1, 2, 3}}}, 2, base);
    }();
    static const SweepJournal journal(
        "j.csv", plan, SweepManifest(plan, PELLORIA_VERSION).Fingerprint(), 1, 2, PELLORIA_VERSION);
    const FuzzInput input(data, size);
    std::map<std::size_t, RunStatistics> runs;
    try {
        runs = journal.Parse(input.All());
    } catch (const CliError& error) {
        FuzzInput::CheckMessage(error.what());
        return 0;
    }
    std::string written = journal.Header();
    for (const auto& [run, statistics] : runs) {
        FuzzInput::Expect(run < plan.Runs().size() && run % 2 == 1, "a run of the shard");
        written += SweepJournal::Line(run, statistics);
    }
    // What is taken is written back as it was read.
    const std::map<std::size_t, RunStatistics> again = journal.Parse(written);
    FuzzInput::Expect(again.size() == runs.size(), "the runs read again");
    for (const auto& [run, statistics] : runs) {
        FuzzInput::Expect(again.count(run) == 1 && SweepJournal::Line(run, again.at(run)) ==
                                                       SweepJournal::Line(run, statistics),
                          "a run read again as it was");
    }
    return 0;
}
