// SPDX-License-Identifier: MIT
#include "formats/SummaryRows.h"
#include "base/CliError.h"
#include "formats/SummaryCsv.h"
#include "model/SettingTable.h"

#include <gtest/gtest.h>

using namespace pelloria;

namespace {

// The header for Plan()'s runs: one swept setting, the replicate, its clock start and five
// statistics for each of two kinds, 1 + 2 + 10 = 13 columns. The refusals below quote that count.
const std::string Header = "pbowl-limit,replicate,clock_start,pbowls_final,pbowls_min,pbowls_max,"
                           "pbowls_mean,pbowls_extinct_step,cbowls_final,cbowls_min,cbowls_max,"
                           "cbowls_mean,cbowls_extinct_step\n";

// One setting with one value and one replicate, so a matching summary has a single row.
SweepPlan Plan()
{
    RunConfig base;
    base.Steps = 3;
    return SweepPlan({{SettingTable::Find("pbowl-limit"), {20}}}, 1, base);
}

// Each statistic comes from the cell its column names.
TEST(SummaryRows, ReadsEachStatisticFromItsNamedColumn)
{
    // The ten statistics all differ, so a value read from the wrong column shows. The means fit
    // the four samples of steps 0 to 3: 18 / 4 = 4.5 and 9 / 4 = 2.25.
    const std::vector<RunStatistics> runs =
        SummaryRows::Read(Header + "20,0,5,7,1,9,4.500,,3,0,8,2.250,17\n", Plan(), "--merge");
    ASSERT_EQ(runs.size(), 1u);
    const PopulationStatistics& p = runs[0].PBowls;
    const PopulationStatistics& c = runs[0].CBowls;
    EXPECT_EQ(p.Final, 7);
    EXPECT_EQ(p.Min, 1);
    EXPECT_EQ(p.Max, 9);
    EXPECT_DOUBLE_EQ(p.Mean(), 4.5);
    // The empty cell reads as no step at all, which is not the same as extinction at step 0.
    EXPECT_FALSE(p.FirstExtinctStep);
    EXPECT_EQ(c.Final, 3);
    EXPECT_EQ(c.Min, 0);
    EXPECT_EQ(c.Max, 8);
    EXPECT_DOUBLE_EQ(c.Mean(), 2.25);
    EXPECT_EQ(c.FirstExtinctStep, 17);
}

// A header other than the plan's is refused with one line, even when its rows would
// read: a reordered summary would hand one statistic's values to another.
TEST(SummaryRows, RefusesAHeaderThatIsNotThePlans)
{
    // Edits a copy of Header at the first match. `from` must occur in it, since replacing at npos
    // throws.
    const auto replaced = [](const std::string& from, const std::string& to) {
        std::string header = Header;
        header.replace(header.find(from), from.size(), to);
        return header;
    };
    // Columns count from 1 and the leftmost mismatch is named: the swapped pair differs in columns
    // 5 and 6, and the message gives 5. A wrong number of columns is reported as such, not as a
    // mismatch.
    const std::pair<std::string, std::string> cases[] = {
        {replaced("pbowls_min,pbowls_max", "pbowls_max,pbowls_min"),
         "--merge: the summary's column 5 is 'pbowls_max', not 'pbowls_min' as in these runs' "
         "summary"},
        {replaced("cbowls_final", "cbowls_last"),
         "--merge: the summary's column 9 is 'cbowls_last', not 'cbowls_final' as in these "
         "runs' summary"},
        {replaced("pbowl-limit", "cbowl-speed"),
         "--merge: the summary's column 1 is 'cbowl-speed', not 'pbowl-limit' as in these runs' "
         "summary"},
        {replaced("pbowls_min,", ""),
         "--merge: the summary's header has 12 columns, not the 13 of these runs' summary"},
        {replaced("cbowls_extinct_step", "cbowls_extinct_step,extra"),
         "--merge: the summary's header has 14 columns, not the 13 of these runs' summary"},
        {replaced("clock_start", "clock\tstart"),
         "--merge: the summary's column 3 is 'clock\\tstart', not 'clock_start' as in these "
         "runs' summary"},
        // No header at all: the first row is taken for one.
        {"", "--merge: the summary's column 1 is '20', not 'pbowl-limit' as in these runs' "
             "summary"},
    };
    for (const auto& [header, message] : cases) {
        try {
            // The row is the one the test above reads without error, so the header alone can cause
            // the refusal.
            SummaryRows::Read(header + "20,0,5,7,1,9,4.500,,3,0,8,2.250,17\n", Plan(), "--merge");
            // Reached only when Read did not throw. ADD_FAILURE lets the remaining cases run.
            ADD_FAILURE() << "accepted " << header;
        } catch (const CliError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

} // namespace
