// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "Version.h"
#include "formats/CsvCells.h"
#include "formats/SummaryCsv.h"
#include "formats/SummaryMetrics.h"
#include "formats/SweepJournal.h"
#include "model/SettingTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::CliResult;
using pelloria::test::Lines;

namespace {

// Runs that cycle while both kinds live, and die out near step 17,000.
const std::vector<std::string> Cycling = {
    "--sweep",         "cbowl-gain=70,80", "--set", "cbowl-speed=2", "--set",
    "pbowl-limit=100", "--steps",          "20000", "--clock-start", "1700000000"};

// Appends more to a copy of args, taken by value, so shared lists such as Cycling stay as they
// are. Calls nest from the inside out: With(Cycling, With(measures, out)) gives the sweep, then
// the measures, then the outputs. The order counts for --merge, whose part files have to come
// last.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The summary's rows by column name.
std::vector<std::map<std::string, std::string>> Table(const std::string& summary)
{
    const std::vector<std::string> lines = Lines(summary);
    std::vector<std::map<std::string, std::string>> rows;
    // An empty summary has no header, and lines[0] below would read past the end.
    if (lines.empty()) {
        return rows;
    }
    const std::vector<std::string> header = CsvCells::Of(lines[0]);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> cells = CsvCells::Of(lines[l]);
        std::map<std::string, std::string> row;
        // The shorter of the two ends the loop. A row with too few cells lacks its last columns in
        // the map, so a later at() on one of them throws and fails the test; cells beyond the
        // header have no name and are dropped.
        for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) {
            row[header[c]] = cells[c];
        }
        rows.push_back(row);
    }
    return rows;
}

// Cuts the text at its first newline. Without one, find gives npos and the whole text comes back.
std::string Header(const std::string& summary)
{
    return summary.substr(0, summary.find('\n'));
}

// What stands before the metrics in the headers expected further down. It ends in a comma because
// the metric names follow at once, and its first column is the swept setting, so it fits only a
// sweep of cbowl-gain alone.
const std::string Lead = "cbowl-gain,replicate,clock_start,";

// What the summary says of a run is what its history says, from --metrics-from on
// for the windowed metrics and from step 0 for the extinct steps.
TEST_F(CliFixture, EachMetricIsWhatTheRunsHistoryGives)
{
    // Passed to the program as an option and used again below to rebuild its window by hand, so
    // the two cannot drift apart.
    constexpr std::int64_t FROM = 1000;
    const CliResult done = Run(With(Cycling, {"--stop-when", "all-extinct", "--metrics-from",
                                              std::to_string(FROM), "--metrics", "all", "--summary",
                                              PathOf("s.csv"), "--csv-dir", PathOf("runs")}));
    ASSERT_EQ(done.Status, 0) << done.Err;
    const auto rows = Table(Read("s.csv"));
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at("cbowl-gain"));
        // A history is named by the setting, its value and the replicate: gain 70 is in
        // runs/cbowl-gain-70_rep-0.csv. Cycling gives no --runs, so replicate 0 is the only one.
        std::istringstream history(Read("runs/cbowl-gain-" + row.at("cbowl-gain") + "_rep-0.csv"));
        std::string line;
        // The header has to go first: the reads below take numbers, and a word would stop them at
        // once with nothing measured.
        std::getline(history, line);
        std::int64_t step = 0;
        std::array<std::int64_t, 2> count{};
        // The minimum needs a start above the counts, here 1,048,576, so that the first measured
        // count replaces it; a start of 0 would stay the minimum whatever followed.
        std::array<std::int64_t, 2> low{1 << 20, 1 << 20};
        std::array<std::int64_t, 2> high{};
        std::array<std::int64_t, 2> sum{};
        // -1 marks a kind not yet seen extinct, since 0 is itself a step.
        std::array<std::int64_t, 2> extinct{-1, -1};
        std::int64_t measured = 0;
        std::int64_t both = 0;
        char comma = 0;
        // Each pass reads one row, such as 1000,42,7, with comma taking the separators. At the end
        // of the file the read of step fails before it stores anything, so step and count still
        // hold the last row, which the checks of steps, coexist and the final counts rely on.
        while (history >> step >> comma >> count[0] >> comma >> count[1]) {
            for (std::size_t k = 0; k < 2; ++k) {
                // Only the first zero is kept, and it is looked for outside the window's test: a
                // kind that dies at step 600 has 600 as its extinct step although FROM is 1000.
                if (count[k] == 0 && extinct[k] < 0) {
                    extinct[k] = step;
                }
                // The window includes its first step, so the row of step 1000 is measured and that
                // of 999 is not.
                if (step >= FROM) {
                    low[k] = std::min(low[k], count[k]);
                    high[k] = std::max(high[k], count[k]);
                    sum[k] += count[k];
                }
            }
            measured += step >= FROM;
            both += step >= FROM && count[0] > 0 && count[1] > 0;
        }
        // Without this a run that died early could agree on almost nothing and still pass. It also
        // keeps the mean's divisor from being 0.
        ASSERT_GT(measured, 4000);
        EXPECT_EQ(row.at("steps"), std::to_string(step));
        // coexist looks at the last row alone: 12 and 0 there give 0, however long both kinds
        // lived before. The steps they shared within the window are in coexist_steps.
        EXPECT_EQ(row.at("coexist"), count[0] > 0 && count[1] > 0 ? "1" : "0");
        EXPECT_EQ(row.at("coexist_steps"), std::to_string(both));
        for (std::size_t k = 0; k < 2; ++k) {
            // The order of the history's columns: count[0] is the pbowls' and count[1] the
            // cbowls'.
            const std::string kind = k == 0 ? "pbowls_" : "cbowls_";
            EXPECT_EQ(row.at(kind + "final"), std::to_string(count[k]));
            EXPECT_EQ(row.at(kind + "min"), std::to_string(low[k]));
            EXPECT_EQ(row.at(kind + "max"), std::to_string(high[k]));
            std::array<char, 32> mean{};
            // The cells are compared as text, so the mean has to be written with the summary's
            // three decimals: a sum of 10 over 4 steps is 2.500, not 2.5.
            std::snprintf(mean.data(), mean.size(), "%.3f",
                          static_cast<double>(sum[k]) / static_cast<double>(measured));
            EXPECT_EQ(row.at(kind + "mean"), mean.data());
            // A kind that lived to the end has an empty cell here, which keeps it apart from one
            // extinct at step 0.
            EXPECT_EQ(row.at(kind + "extinct_step"),
                      extinct[k] < 0 ? "" : std::to_string(extinct[k]));
            // Their values are the Python tests' to check against numpy.
            EXPECT_FALSE(row.at(kind + "period").empty());
            EXPECT_FALSE(row.at(kind + "amplitude").empty());
        }
    }

    // Measured from past the runs' last steps, the windowed metrics are empty, not 0.
    ASSERT_EQ(Run(With(Cycling, {"--stop-when", "all-extinct", "--metrics-from", "19000",
                                 "--metrics", "all", "--summary", PathOf("late.csv")}))
                  .Status,
              0);
    for (const auto& row : Table(Read("late.csv"))) {
        for (const char* name :
             {"pbowls_min", "pbowls_max", "pbowls_mean", "pbowls_period", "pbowls_amplitude",
              "cbowls_min", "cbowls_max", "cbowls_mean", "cbowls_period", "cbowls_amplitude"}) {
            EXPECT_EQ(row.at(name), "") << name;
        }
        // A count of steps has a true value for an empty window, so it is 0 where the minimum,
        // maximum and mean have nothing to give.
        EXPECT_EQ(row.at("coexist_steps"), "0");
        // The final count and the extinct step are not windowed: both are still given although
        // every step came before 19000.
        EXPECT_EQ(row.at("pbowls_final"), "0");
        EXPECT_FALSE(row.at("cbowls_extinct_step").empty());
    }
}

// Runs one sweep with several choices of metrics and checks the header of each summary. The cells
// of all the cases are gathered in one map, so that a metric's value is also compared between the
// cases that show it.
TEST_F(CliFixture, MetricsChooseTheSummarysColumnsInItsOrder)
{
    const std::string out = PathOf("s.csv");
    // The columns of a sweep that is given no --metrics: five for each kind, without the period
    // and the amplitude.
    const std::string ten = Lead + "pbowls_final,pbowls_min,pbowls_max,pbowls_mean,"
                                   "pbowls_extinct_step,cbowls_final,cbowls_min,cbowls_max,"
                                   "cbowls_mean,cbowls_extinct_step";
    // The third case is given coexist first and expects it last, which shows that the summary's
    // own order decides and not the option's. The second shows that --stop-when adds steps to the
    // default columns.
    const struct {
        std::vector<std::string> Options;
        std::string Header;
    } cases[] = {
        {{}, ten},
        {{"--stop-when", "any-extinct"}, ten + ",steps"},
        {{"--metrics", "coexist,pbowls_mean,cbowls_period"},
         Lead + "pbowls_mean,cbowls_period,coexist"},
        {{"--metrics", "steps"}, Lead + "steps"},
        {{"--metrics", "all"},
         Lead + "pbowls_final,pbowls_min,pbowls_max,pbowls_mean,pbowls_extinct_step,"
                "pbowls_period,pbowls_amplitude,cbowls_final,cbowls_min,cbowls_max,cbowls_mean,"
                "cbowls_extinct_step,cbowls_period,cbowls_amplitude,steps,coexist,coexist_steps"},
    };
    // Holds the first cell seen for each run and metric, under keys such as "60 pbowls_mean".
    std::map<std::string, std::string> chosen;
    for (const auto& [options, header] : cases) {
        // Each case writes over the same s.csv, so it has to be read before the next case runs.
        const CliResult done = Run(With({"--sweep", "cbowl-gain=60,80", "--steps", "300",
                                         "--clock-start", "5", "--summary", out},
                                        options));
        ASSERT_EQ(done.Status, 0) << done.Err;
        EXPECT_EQ(Header(Read("s.csv")), header);
        for (const auto& row : Table(Read("s.csv"))) {
            for (const auto& [name, cell] : row) {
                // Each metric's cell is the same whichever others are chosen.
                const std::string key = row.at("cbowl-gain") + " " + name;
                // emplace leaves a key that is already there alone and returns its entry either
                // way. The first case to show a metric thus sets the value, and each later one is
                // compared with it; a new key is compared with its own cell and passes.
                EXPECT_TRUE(chosen.emplace(key, cell).first->second == cell) << key;
            }
        }
    }
    // The run of gain 60 went its full 300 steps, also in the case with --stop-when. A run cut
    // short there would measure fewer steps than in the other cases, and its cells could not be
    // expected to agree.
    EXPECT_EQ(chosen.at("60 steps"), "300");
}

TEST_F(CliFixture, WrongMetricsAreRefusedWithTheirList)
{
    // The whole list in the order the message gives it, so a metric added to the program has to be
    // added here too.
    const std::string names =
        "pbowls_final, pbowls_min, pbowls_max, pbowls_mean, pbowls_extinct_step, pbowls_period, "
        "pbowls_amplitude, cbowls_final, cbowls_min, cbowls_max, cbowls_mean, "
        "cbowls_extinct_step, cbowls_period, cbowls_amplitude, steps, coexist, coexist_steps, "
        "or all";
    // A misspelt name, an empty one between two commas, "all" beside another name, and a name
    // given twice. The word "all" counts only when it is the whole value; in a list it is an
    // unknown metric. The last message names the metric alone, without the list.
    const std::pair<std::string, std::string> cases[] = {
        {"pbowls_mean,pbowl_max", "'pbowl_max' is not a metric; the metrics are " + names},
        {"pbowls_mean,,coexist", "an empty name is not a metric; the metrics are " + names},
        {"all,coexist", "'all' is not a metric; the metrics are " + names},
        {"coexist,coexist", "coexist is given twice"},
    };
    for (const auto& [value, message] : cases) {
        const CliResult refused = Run({"--sweep", "cbowl-gain=60", "--steps", "10", "--summary",
                                       PathOf("s.csv"), "--metrics", value});
        EXPECT_EQ(refused.Status, 2);
        EXPECT_EQ(refused.Err, "pelloria-sim: --metrics: " + message + "\n");
    }
    // The refusal comes before the summary is opened, so not even an empty s.csv is left behind.
    EXPECT_TRUE(Entries().isEmpty());
}

// What the runs measure is the sweep's, as its settings are: a folder of other
// measures is refused, one of the same is resumed from its histories, and shards
// merge only with the same.
TEST_F(CliFixture, TheMeasuresDefineTheSweep)
{
    // The values sit at the indices 1, 3 and 5, which the calls of other below use; a changed
    // order here has to be followed there.
    const std::vector<std::string> measures = {"--stop-when", "all-extinct", "--metrics-from",
                                               "500",         "--metrics",   "all"};
    const std::vector<std::string> out = {"--summary", PathOf("s.csv"), "--csv-dir",
                                          PathOf("runs")};
    ASSERT_EQ(Run(With(Cycling, With(measures, out))).Status, 0);
    // Kept now because the resume below writes s.csv again from an edited history. The merged
    // shards are compared with this first text.
    const std::string summary = Read("s.csv");
    const std::string runs = PathOf("runs");
    // Gives the measures with one option changed, where at is the index of its value. An empty
    // value takes the option away with its name.
    const auto other = [&](std::size_t at, const std::string& value) {
        std::vector<std::string> changed = measures;
        if (value.empty()) {
            // For at = 3 the range is the elements 2 and 3, which are --metrics-from and its
            // value. Erasing the value alone would leave an option that takes the next name as its
            // value.
            changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(at) - 1,
                          changed.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        } else {
            changed[at] = value;
        }
        return changed;
    };
    // Each reason names the measure, then the folder's value and this command's. An option left
    // out reads as null, and a long list is cut short with three dots.
    const std::pair<std::vector<std::string>, std::string> refusals[] = {
        {other(1, "any-extinct"), "stop_when \"all-extinct\" there, \"any-extinct\" here"},
        {other(1, ""), "stop_when \"all-extinct\" there, null here"},
        {other(3, "501"), "metrics_from 500 there, 501 here"},
        {other(3, ""), "metrics_from 500 there, null here"},
        {other(5, "steps"),
         "metrics [\"pbowls_final\",\"pbowls_min\",\"pbowls_max\",\"pbowls_mean\",\"pbowls_... "
         "there, [\"steps\"] here"},
    };
    for (const auto& [changed, what] : refusals) {
        // All cases try the same folder in turn, so a refused run has to leave it as it was for
        // the next case and for the resume after them.
        const CliResult refused = Run(With(Cycling, With(changed, With(out, {"--resume"}))));
        EXPECT_EQ(refused.Status, 2);
        EXPECT_EQ(refused.Err, "pelloria-sim: --csv-dir: '" + runs + "' holds another sweep (" +
                                   what + "); use another directory\n");
    }
    // The histories, stopped at their runs' stops, are read back rather than run
    // again: a count changed in one shows in its summary row.
    const std::string history = PathOf("runs/cbowl-gain-70_rep-0.csv");
    std::string text = Read("runs/cbowl-gain-70_rep-0.csv");
    // The text searched for is six characters long, so row is where the pbowls' count of step 1000
    // begins. The newline in front keeps a step such as 11000 from matching. Step 1000 lies in the
    // window, which starts at 500, so the change reaches the windowed maximum.
    const std::size_t row = text.find("\n1000,") + 6;
    // 500 is far above the pbowl-limit of 100, so it becomes the run's maximum if the file is read
    // back.
    text.replace(row, text.find(',', row) - row, "500");
    // The stream is a temporary: it is closed at the end of this statement, so the edit is in the
    // file before the resume reads it.
    std::ofstream(history, std::ios::binary) << text;
    const CliResult resumed = Run(With(Cycling, With(measures, With(out, {"--resume"}))));
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    const auto before = Table(summary);
    const auto after = Table(Read("s.csv"));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].at("pbowls_max"), "500");
    EXPECT_EQ(after[1], before[1]);
    // One count changed from one living number to another touches none of these: the pbowls are
    // still alive at that step, and the cbowls' counts are as they were.
    for (const char* name : {"steps", "coexist_steps", "cbowls_period", "pbowls_extinct_step"}) {
        EXPECT_EQ(after[0].at(name), before[0].at(name)) << name;
    }

    std::vector<std::string> parts;
    for (int k = 0; k < 2; ++k) {
        const std::string part = PathOf("part" + std::to_string(k) + ".csv");
        // Each shard is given the same measures as the whole sweep, 0/2 and then 1/2, and writes a
        // part of its own.
        ASSERT_EQ(Run(With(Cycling, With(measures,
                                         {"--summary", part, "--shard", std::to_string(k) + "/2"})))
                      .Status,
                  0);
        parts.push_back(part);
    }
    // --merge stands last so that With can put the part files right after it.
    const std::vector<std::string> merge = {"--summary", PathOf("merged.csv"), "--merge"};
    ASSERT_EQ(Run(With(merge, parts)).Status, 0);
    EXPECT_EQ(Read("merged.csv"), summary);
    // With --report a merge takes the sweep's options again and compares them with the parts.
    // Dropping --metrics makes them another sweep's, although the settings and the steps are the
    // same.
    const CliResult refused =
        Run(With(With(Cycling, With(other(5, ""), {"--report", PathOf("r.html"), "--summary",
                                                   PathOf("m.csv"), "--merge"})),
                 parts));
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("another sweep"), std::string::npos) << refused.Err;
}

// A journal keeps what the measures need beyond the kinds' columns, in the
// summary's cells, and gives back every metric of a run exactly; a sweep resumed
// from the journal alone ends with the same summary.
TEST_F(CliFixture, AJournalKeepsEveryMetric)
{
    // The first half of the test works on the journal's text in memory, with made-up statistics
    // whose cells are known; the second half runs the program.
    RunConfig base;
    base.Steps = 100;
    base.StopWhen = STOP_ANY_EXTINCT;
    base.MetricsFrom = 50;
    base.Metrics = SummaryMetrics::Parse(SummaryMetrics::ALL, "--metrics");
    // One gain with two replicates makes two runs, the indices 0 and 1 that the journal's lines
    // are written under.
    const SweepPlan plan({{SettingTable::Find("cbowl-gain"), {70}}}, 2, base);
    SweepJournal journal(PathOf("j.csv"), plan, "0123456789abcdef", 0, 1, PELLORIA_VERSION);
    // The columns are looked for together with the line's end, so crc32 has to be the last one.
    // coexist is not among these extra columns, yet its cell has to come back in the rows compared
    // below.
    EXPECT_NE(journal.Header().find(",pbowls_period,pbowls_amplitude,cbowls_period,"
                                    "cbowls_amplitude,steps,coexist_steps,crc32\n"),
              std::string::npos)
        << journal.Header();
    RunStatistics measured;
    // The first number is the final count and the last the extinct step; the period and the
    // amplitude are set by name.
    measured.PBowls = {12, 3, 40, 0, 0, 71};
    measured.PBowls.Period = 860.5;
    measured.PBowls.Amplitude = 47.25;
    measured.CBowls = {4, 2, 9, 250, 50, std::nullopt};
    measured.Steps = 71;
    measured.CoexistSteps = 21;
    measured.Coexist = true;
    // A run that stopped at step 30, before the window opens at 50. It has no period, no amplitude
    // and no measured step, so its line has to carry empty cells through the journal.
    RunStatistics none;
    none.PBowls = {0, 0, 0, 0, 0, 30};
    none.CBowls = {3, 0, 0, 0, 0, std::nullopt};
    none.Steps = 30;
    // The result is keyed by run index, so the two lines can be asked for apart.
    const std::map<std::size_t, RunStatistics> read = journal.Parse(
        journal.Header() + SweepJournal::Line(0, measured, SweepJournal::ExtraOf(base)) +
        SweepJournal::Line(1, none, SweepJournal::ExtraOf(base)));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(SummaryCsv::Row(plan.Runs()[0], read.at(0)),
              SummaryCsv::Row(plan.Runs()[0], measured));
    EXPECT_EQ(SummaryCsv::Row(plan.Runs()[1], read.at(1)), SummaryCsv::Row(plan.Runs()[1], none));
    // Traced by column: 70,1,1 leads; the pbowls have a final count of 0, three empty cells, the
    // extinct step 30 and two more empty cells; the cbowls have 3 and six empty cells; then come
    // 30 steps, coexist 0 and coexist_steps 0.
    EXPECT_EQ(SummaryCsv::Row(plan.Runs()[1], none), "70,1,1,0,,,,30,,,3,,,,,,,30,0,0\n");

    const std::vector<std::string> measures = {
        "--stop-when", "any-extinct", "--metrics-from", "500",
        "--metrics",   "all",         "--journal",      PathOf("runs.journal")};
    ASSERT_EQ(Run(With(Cycling, With(measures, {"--summary", PathOf("s.csv")}))).Status, 0);
    const std::string summary = Read("s.csv");
    const std::string kept = Read("runs.journal");
    // Two runs leave four lines, so a run lost or written twice fails here, before the resume
    // depends on the journal.
    ASSERT_EQ(Lines(kept).size(), 4u) << kept;
    // There is no --csv-dir to read histories from, and the summary has a new name, so the journal
    // is the only thing the two commands share.
    const CliResult resumed =
        Run(With(Cycling, With(measures, {"--summary", PathOf("again.csv"), "--resume"})));
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    EXPECT_EQ(Read("again.csv"), summary);
    // A resume that finds every run in the journal adds nothing to it.
    EXPECT_EQ(Read("runs.journal"), kept);
}

// A design analyses the metrics it is given: coexist as a share, as it does the
// extinct steps, and one that some runs have none of not at all, which it says.
TEST_F(CliFixture, ADesignAnalysesItsChosenMetrics)
{
    // Eight samples of two runs each make the 16 rows expected below.
    const CliResult done = Run({"--design",      "lhs",
                                "--vary",        "cbowl-gain=20:100",
                                "--vary",        "cbowl-speed=1:4",
                                "--samples",     "8",
                                "--runs",        "2",
                                "--steps",       "3000",
                                "--clock-start", "1700000000",
                                "--set",         "pbowl-limit=100",
                                "--stop-when",   "all-extinct",
                                "--metrics",     "coexist,pbowls_period,pbowls_mean",
                                "--summary",     PathOf("s.csv"),
                                "--indices",     PathOf("i.csv")});
    ASSERT_EQ(done.Status, 0) << done.Err;
    const auto rows = Table(Read("s.csv"));
    ASSERT_EQ(rows.size(), 16u);
    const auto empty = std::count_if(
        rows.begin(), rows.end(), [](const auto& row) { return row.at("pbowls_period").empty(); });
    // The warning is about a metric that only some runs lack, so the sample has to hold both
    // sorts. If a change to the simulation makes this fail, the ranges above need another choice.
    ASSERT_GT(empty, 0);
    ASSERT_LT(empty, 16);
    const std::vector<std::string> warnings = Lines(done.Err);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "pelloria-sim: pbowls_period is empty in " + std::to_string(empty) +
                            " of 16 runs; its indices are left empty"),
              warnings.end())
        << done.Err;
    const auto indices = Table(Read("i.csv"));
    // Counts, for each metric, the rows of indices that hold a value. operator[] makes an entry of
    // 0 even for a row that adds nothing, so at("pbowls_period") below finds 0 instead of
    // throwing.
    std::map<std::string, std::size_t> valued;
    for (const auto& row : indices) {
        valued[row.at("metric")] += !row.at("PRCC").empty() || !row.at("seed_share").empty();
    }
    EXPECT_EQ(valued.at("pbowls_period"), 0u);
    EXPECT_EQ(valued.at("pbowls_mean"), 3u);
    // Both kinds live to the end in some runs and not in others: the seed's share
    // of a share.
    EXPECT_GT(valued.at("coexist"), 0u);
}

// A report shows the metrics chosen, each in its section, and replays each run of
// its tables to the step the run stopped at; the grid's chart, of each kind's mean
// and extinct step, only when the summary has them.
TEST_F(CliFixture, AReportShowsTheChosenMetricsAndReplaysStoppedRuns)
{
    // Two limits with two replicates, four runs in all. The list ends with complete options, so
    // each --metrics choice can be added after it.
    const std::vector<std::string> grid = {"--sweep",       "pbowl-limit=60,100",
                                           "--runs",        "2",
                                           "--steps",       "20000",
                                           "--clock-start", "1700000035",
                                           "--stop-when",   "all-extinct",
                                           "--summary",     PathOf("s.csv"),
                                           "--report",      PathOf("r.html")};
    const CliResult done = Run(With(grid, {"--metrics", "all"}));
    ASSERT_EQ(done.Status, 0) << done.Err;
    const std::string html = Read("r.html");
    // The ids are not all column names: the extinct step's section is metric-pbowls_extinct,
    // without _step.
    for (const char* metric : {"pbowls_period", "cbowls_amplitude", "steps", "coexist",
                               "coexist_steps", "pbowls_extinct"}) {
        EXPECT_NE(html.find(std::string("id=\"metric-") + metric + "\""), std::string::npos)
            << metric;
    }
    EXPECT_NE(html.find("<section id=\"summary\">"), std::string::npos);
    std::set<std::string> steps;
    for (const auto& row : Table(Read("s.csv"))) {
        steps.insert(row.at("steps"));
    }
    // If a run had gone on to step 20000, a replay that wrongly took --steps would be found in the
    // set and pass.
    ASSERT_FALSE(steps.count("20000"));
    // Each replay stops at a run's own last step, never at --steps.
    const std::string stopAt = "<span>--stop-at</span> <span>";
    std::size_t replays = 0;
    for (std::size_t at = html.find(stopAt); at != std::string::npos;
         at = html.find(stopAt, at + 1)) {
        // The number runs from the marker's end to the next tag: in a text that goes on with
        // 16432</span> the step is 16432.
        const std::size_t from = at + stopAt.size();
        const std::string step = html.substr(from, html.find('<', from) - from);
        EXPECT_TRUE(steps.count(step)) << step;
        ++replays;
    }
    // The loop checks nothing when the marker is missing, so a change in the report's markup has
    // to fail here.
    EXPECT_GT(replays, 0u);

    // Writes the same r.html again. This choice lacks the extinct steps, and the cbowls' mean too,
    // so the chart has nothing to draw them from.
    ASSERT_EQ(Run(With(grid, {"--metrics", "pbowls_mean,steps"})).Status, 0);
    EXPECT_EQ(Read("r.html").find("<section id=\"summary\">"), std::string::npos)
        << "a chart of the extinct steps the summary does not have";
}

} // namespace
