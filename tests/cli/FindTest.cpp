// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "HtmlMarkup.h"
#include "formats/BoxesCsv.h"
#include "formats/CsvCells.h"
#include "formats/SweepJournal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// An outcome of a few rows in a hundred over these ranges, in short runs.
const std::string Outcome = "cbowls_final>=60";
// The tests below count on these numbers: 100 samples in 3 rounds of 2 runs make 600 runs, with
// clock starts from 1700000000 on. An option and its value stand next to each other, which lets a
// test find an option here and replace the element after it.
const std::vector<std::string> Search = {"--find",        Outcome,
                                         "--vary",        "cbowl-gain=0:400",
                                         "--vary",        "cbowl-breed-life=0:1500",
                                         "--vary",        "pbowl-limit=0:200",
                                         "--samples",     "100",
                                         "--rounds",      "3",
                                         "--runs",        "2",
                                         "--steps",       "300",
                                         "--clock-start", "1700000000"};

// The first list is taken by value, so appending leaves shared constants such as Search as they
// are. What is in more ends up last on the command line.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// from_chars does not depend on the locale, so the point is the decimal sign on any machine. A
// cell that does not start with a number leaves the 0 set here, as the error code is not looked
// at.
double Number(const std::string& cell)
{
    double value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return value;
}

// The summary's rows as the columns name them.
struct SummaryTable {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;

    // A name that is not in the header gives Header.size(), one past the last column. Callers
    // either compare the result with the size first or index with at(), which throws.
    std::size_t Column(const std::string& name) const
    {
        return static_cast<std::size_t>(std::find(Header.begin(), Header.end(), name) -
                                        Header.begin());
    }
};

// Empty text makes at(0) throw, which fails the test. Cells stay text, so that tests can compare
// them byte for byte or put them into file names, and turn them into numbers only where they
// calculate.
SummaryTable Table(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    SummaryTable table{CsvCells::Of(lines.at(0)), {}};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        table.Rows.push_back(CsvCells::Of(lines[i]));
    }
    return table;
}

class FindFixture : public CliFixture {
protected:
    // The stem names the three output files, so several searches in one test do not overwrite each
    // other's. The options in more come after those of Search.
    test::CliResult Find(const std::string& stem, const std::vector<std::string>& more)
    {
        return Run(
            With(Search, With({"--summary", PathOf(stem + ".csv"), "--boxes",
                               PathOf(stem + "-boxes.csv"), "--report", PathOf(stem + ".html")},
                              more)));
    }
};

} // namespace

TEST_F(FindFixture, SameBytesWhateverTheWorkers)
{
    const test::CliResult one = Find("one", {"--jobs", "1", "--progress"});
    ASSERT_EQ(one.Status, 0) << one.Err;
    const test::CliResult three = Find("three", {"--jobs", "3"});
    ASSERT_EQ(three.Status, 0) << three.Err;
    EXPECT_EQ(Read("one.csv"), Read("three.csv"));
    EXPECT_EQ(Read("one-boxes.csv"), Read("three-boxes.csv"));
    // The reports differ in the command line they name alone.
    EXPECT_EQ(test::WithoutCommandLine(Read("one.html")),
              test::WithoutCommandLine(Read("three.html")));
    // With progress, a line after each round; without, nothing.
    EXPECT_NE(one.Err.find("round 1 of 3: 100 rows,"), std::string::npos) << one.Err;
    EXPECT_EQ(three.Err, "");
}

// The rounds follow on from each other: rows numbered on, clock starts
// T + R * row + replicate, and each row's runs at its values; the later rounds
// find the outcome more often than the first one's Latin hypercube does; and
// each box's coverage, density and mass are the weighted counts over the
// summary's rows inside its limits, of the rows the boxes before it leave.
TEST_F(FindFixture, BoxesAreWeightedCountsOverTheSummary)
{
    const test::CliResult done = Find("find", {});
    ASSERT_EQ(done.Status, 0) << done.Err;
    const SummaryTable summary = Table(Read("find.csv"));
    ASSERT_EQ(summary.Header.at(0), "round");
    ASSERT_EQ(summary.Header.at(1), "weight");
    ASSERT_EQ(summary.Header.at(2), "row");
    const std::size_t final = summary.Column("cbowls_final");
    ASSERT_LT(final, summary.Header.size());
    // The position of a name here is also the index of its value in Row::Values; the limits of the
    // boxes are matched through it below.
    const std::vector<std::string> settings = {"cbowl-gain", "cbowl-breed-life", "pbowl-limit"};

    // One row of the search, put together from its two runs. Share is the part of those runs that
    // had the outcome: 0, 0.5 or 1.
    struct Row {
        std::int64_t Round = 0;
        double Weight = 0;
        double Share = 0;
        std::vector<double> Values;
    };
    std::vector<Row> rows;
    for (std::size_t run = 0; run < summary.Rows.size(); ++run) {
        const std::vector<std::string>& cells = summary.Rows[run];
        ASSERT_EQ(std::stoul(cells[2]), run / 2);
        ASSERT_EQ(std::stoll(cells[summary.Column("clock_start")]),
                  1700000000 + static_cast<std::int64_t>(run));
        // The first replicate opens the row, and the second finds it through rows.back(). Round,
        // weight and values are read once, from the first replicate.
        if (run % 2 == 0) {
            Row row{std::stoll(cells[0]), Number(cells[1]), 0, {}};
            for (const std::string& setting : settings) {
                row.Values.push_back(Number(cells[summary.Column(setting)]));
            }
            rows.push_back(row);
        }
        // With final counts of 65 and 40, the first run adds 0.5 and the second nothing, so the
        // row's share is 0.5.
        rows.back().Share += Number(cells[final]) >= 60 ? 0.5 : 0.0;
    }
    // For each round, the number of rows and the number of those in which at least one run had the
    // outcome.
    std::map<std::int64_t, std::pair<double, double>> perRound;
    for (const Row& row : rows) {
        perRound[row.Round].first += 1;
        perRound[row.Round].second += row.Share > 0 ? 1 : 0;
    }
    // This has to come before the lookups by round: operator[] would add a missing round as 0 and
    // 0, and the division would give no number.
    ASSERT_EQ(perRound.size(), 3u);
    const double first = perRound[1].second / perRound[1].first;
    EXPECT_GT(perRound[1].second, 0);
    // If 4 of the 100 rows of round 1 have the outcome, round 3 needs more than 8 in 100. The
    // check above that round 1 has some keeps this from passing against a bound of 0.
    EXPECT_GT(perRound[3].second / perRound[3].first, 2 * first);

    const std::vector<BoxLimitRow> boxes = BoxesCsv::Read(Read("find-boxes.csv"), "--boxes");
    // boxes.back() below needs at least one limit row.
    ASSERT_FALSE(boxes.empty());
    // Totals over all rows, taken or not: they are what a box's mass and coverage are fractions
    // of.
    double allWeight = 0;
    double allHits = 0;
    for (const Row& row : rows) {
        allWeight += row.Weight;
        allHits += row.Weight * row.Share;
    }
    // Kept across the boxes: a row counts for the first box that holds it and for no later one,
    // even when their limits overlap.
    std::vector<bool> taken(rows.size(), false);
    // Boxes are numbered from 1, and the last limit row carries the highest number. A number
    // skipped between them leaves any null and fails below.
    for (std::int64_t box = 1; box <= boxes.back().Box; ++box) {
        SCOPED_TRACE(box);
        double weight = 0;
        double hits = 0;
        // A box has a row for each setting it limits. Its mass, density and coverage are read from
        // the last of them.
        const BoxLimitRow* any = nullptr;
        // Each row starts inside, and each limit can only take it out, so a box is the
        // intersection of its limits. A setting without a limit row does not restrict it.
        std::vector<bool> inside(rows.size(), true);
        for (const BoxLimitRow& limit : boxes) {
            if (limit.Box != box) {
                continue;
            }
            any = &limit;
            const auto setting = static_cast<std::size_t>(
                std::find(settings.begin(), settings.end(), limit.Setting) - settings.begin());
            ASSERT_LT(setting, settings.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const double value = rows[r].Values[setting];
                // Both ends belong to the box: a value equal to Lo or Hi is inside.
                inside[r] = inside[r] && value >= limit.Lo && value <= limit.Hi;
            }
        }
        ASSERT_NE(any, nullptr);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Say a box newly takes two rows of weights 2 and 1 with shares 0.5 and 1, out of a
            // total weight of 10 and total hits of 4. Then weight is 3 and hits is 2, so mass is
            // 0.3, density 2/3 and coverage 0.5.
            if (inside[r] && !taken[r]) {
                taken[r] = true;
                weight += rows[r].Weight;
                hits += rows[r].Weight * rows[r].Share;
            }
        }
        // The tolerance leaves room for rounding, as sums of doubles depend on the order they are
        // added in.
        EXPECT_NEAR(any->Mass, weight / allWeight, 1e-12);
        EXPECT_NEAR(any->Density, hits / weight, 1e-12);
        EXPECT_NEAR(any->Coverage, hits / allHits, 1e-12);
    }
}

// The report's first replay, run again, ends with the outcome.
TEST_F(FindFixture, AReplayFromTheReportShowsTheOutcome)
{
    ASSERT_EQ(Find("find", {}).Status, 0);
    const std::string report = Read("find.html");
    ASSERT_NE(report.find("<h2>Box 1</h2>"), std::string::npos);
    const std::size_t list = report.find("<ul class=\"replays\">");
    ASSERT_NE(list, std::string::npos);
    // Cutting at the first list end tag after the list's start leaves its first item alone, so
    // words of later replays do not get into the command.
    const std::string item = report.substr(list, report.find("</li>", list) - list);
    std::vector<std::string> args;
    // Each word of the command stands in a span of its own, and the group catches the text between
    // the tags.
    const std::regex words("<span>([^<]*)</span>");
    std::vector<std::string> command;
    for (std::sregex_iterator it(item.begin(), item.end(), words), end; it != end; ++it) {
        command.push_back((*it)[1]);
    }
    // The bound keeps command[i + 1] in range and, written as a sum, also holds for an empty
    // command, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < command.size(); ++i) {
        // Only what makes the run what it is gets copied: its clock start and its settings. The
        // step count and the output file are given below.
        if (command[i] == "--clock-start" || command[i] == "--set") {
            args.push_back(command[i]);
            args.push_back(command[i + 1]);
        }
    }
    // One clock start and three varied settings, each an option with its value, make eight words.
    ASSERT_GE(args.size(), 8u) << item;
    const test::CliResult replay =
        Run(With(args, {"--steps", "300", "--csv", PathOf("replay.csv")}));
    ASSERT_EQ(replay.Status, 0) << replay.Err;
    // A history's columns are the step, the pbowls and the cbowls, so cell 2 is the count the
    // outcome is about.
    const std::vector<std::string> last = CsvCells::Of(Lines(Read("replay.csv")).back());
    EXPECT_EQ(last.at(0), "300");
    // The same bound as in Outcome; the two have to change together.
    EXPECT_GE(std::stoi(last.at(2)), 60);
}

TEST_F(FindFixture, BadInputGetsOneLineAndStatus2)
{
    // Options that are fine by themselves, so that the refusal comes from what a case adds. The
    // summary is named to let the loop check that no such file appears.
    const std::vector<std::string> base = {"--vary",    "pbowl-limit=0:200", "--samples",
                                           "10",        "--steps",           "50",
                                           "--summary", PathOf("s.csv")};
    // The arguments of each case and a part of the message they must give. The cases that do not
    // use base are those about an option that has to be absent.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {With({"--find", "thriving"}, base), "is not an outcome"},
        {With({"--find", "pbowls_median>=3"}, base), "is not a metric of the summary"},
        {With({"--find", "coexist_steps>=60"}, base), "outside the range of coexist_steps"},
        {With({"--find", "coexist>=2"}, base), "outside the range of coexist"},
        {With({"--find", "pbowls_mean>=x"}, base), "is not a number"},
        {{"--find", "coexist", "--samples", "10", "--summary", PathOf("s.csv")}, "needs --vary"},
        {With({"--find", "coexist", "--rounds", "0"}, base), "--rounds"},
        {With({"--find", "coexist", "--peel-alpha", "0.5"}, base), "--peel-alpha"},
        {With({"--find", "coexist", "--min-mass", "1"}, base), "--min-mass"},
        {With({"--find", "coexist", "--design", "lhs"}, base), "--find and --design cannot"},
        {With({"--find", "coexist", "--sweep", "cbowl-speed=1,2"}, base),
         "--find and --sweep cannot"},
        {With({"--find", "coexist", "--shard", "0/2", "--clock-start", "1"}, base), "--shard"},
        {With({"--find", "coexist", "--journal", PathOf("j.csv"), "--resume"}, base),
         "--resume needs --clock-start T"},
        {With({"--find", "coexist", "--resume", "--clock-start", "1"}, base),
         "--resume of a search needs --journal FILE"},
        {{"--rounds", "3", "--summary", PathOf("s.csv")}, "--rounds needs --find"},
    };
    for (const auto& [args, says] : cases) {
        // The word after the first option, which names the outcome in most cases.
        SCOPED_TRACE(args.at(1));
        const test::CliResult result = Run(args);
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
        EXPECT_NE(result.Err.find(says), std::string::npos) << result.Err;
        // A refusal has to come before the summary is created, not just before it is filled.
        EXPECT_FALSE(std::filesystem::exists(PathOf("s.csv")));
    }
}

namespace {

class FindResume : public FindFixture {
protected:
    // The stream is a temporary, closed at the end of its statement, so the whole journal is on
    // disk before the search opens it. It replaces any journal the stem had.
    test::CliResult Resume(const std::string& stem, const std::string& journal,
                           const std::vector<std::string>& more = {})
    {
        std::ofstream(PathOf(stem + "-journal.csv"), std::ios::binary | std::ios::trunc) << journal;
        return Find(stem, With({"--journal", PathOf(stem + "-journal.csv"), "--resume"}, more));
    }
};

} // namespace

// A search's rounds follow from the runs before them: resumed from any part of
// its journal, a torn last line or holes included, it ends with the bytes of one
// never interrupted, and the runs it takes from the journal are not run again.
TEST_F(FindResume, EndsAsASearchNeverInterrupted)
{
    const test::CliResult whole = Find("whole", {"--journal", PathOf("whole-journal.csv")});
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    const std::string journal = Read("whole-journal.csv");
    const std::vector<std::string> lines = Lines(journal);
    // Two heading lines, then one line for each of the 100 * 3 * 2 runs. The cuts below rely on
    // this count.
    ASSERT_EQ(lines.size(), 2u + 600u);

    std::string torn;
    std::string holes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < 300) {
            torn += lines[i] + "\n";
        }
        if (i < 20 || i > 40) {
            holes += lines[i] + "\n";
        }
    }
    torn += lines[300].substr(0, lines[300].size() / 2);
    for (const auto& [stem, cut] : {std::pair{"torn", torn}, std::pair{"holes", holes}}) {
        SCOPED_TRACE(stem);
        const test::CliResult resumed = Resume(stem, cut);
        ASSERT_EQ(resumed.Status, 0) << resumed.Err;
        EXPECT_EQ(Read(std::string(stem) + ".csv"), Read("whole.csv"));
        EXPECT_EQ(Read(std::string(stem) + "-boxes.csv"), Read("whole-boxes.csv"));
        // The journal is mended too: after resuming, it has the bytes of the uninterrupted one.
        EXPECT_EQ(Read(std::string(stem) + "-journal.csv"), journal);
    }

    // A journalled run's statistics are taken as they are: the summary shows them.
    RunStatistics made;
    made.PBowls = {1, 1, 1, 301, 301, std::nullopt};
    // The 77 marks this run: finding it in the summary shows that the run was taken from the
    // journal and not made again.
    made.CBowls = {77, 1, 77, 301, 301, std::nullopt};
    std::string doctored = lines[0] + "\n" + lines[1] + "\n" + SweepJournal::Line(0, made);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        doctored += lines[i] + "\n";
    }
    ASSERT_EQ(Resume("doctored", doctored).Status, 0);
    const SummaryTable summary = Table(Read("doctored.csv"));
    EXPECT_EQ(summary.Rows.at(0).at(summary.Column("cbowls_final")), "77");
    // The next run is the journal's; only its weight follows the later rounds.
    std::vector<std::string> next = summary.Rows.at(1);
    std::vector<std::string> was = Table(Read("whole.csv")).Rows.at(1);
    // Column 1 is the weight. It is taken out of both rows, so the other cells can be compared
    // whole.
    next.erase(next.begin() + 1);
    was.erase(was.begin() + 1);
    EXPECT_EQ(next, was);
}

// Each run of a search keeps its history in --csv-dir, named by its round, row,
// values and replicate, ending at the counts the summary gives it; resumed from
// those histories alone, a search ends with the bytes of one never interrupted.
TEST_F(FindResume, KeepsAHistoryOfEachRunAndResumesFromThem)
{
    ASSERT_EQ(Find("whole", {}).Status, 0);
    const test::CliResult kept = Find("kept", {"--csv-dir", PathOf("runs")});
    ASSERT_EQ(kept.Status, 0) << kept.Err;
    // Keeping histories must not change the results.
    EXPECT_EQ(Read("kept.csv"), Read("whole.csv"));
    const SummaryTable summary = Table(Read("kept.csv"));
    ASSERT_EQ(Entries("runs").size(), summary.Rows.size() + 1);
    std::vector<std::string> roundTwo;
    for (const std::vector<std::string>& row : summary.Rows) {
        // The name is built from the summary's own cells, so a value has to be spelled alike in
        // both places: a gain shown as 12.5 must give cbowl-gain-12.5.
        std::string name = "round-" + row[0] + "_row-" + row[2];
        for (const char* setting : {"cbowl-gain", "cbowl-breed-life", "pbowl-limit"}) {
            name += std::string("_") + setting + "-" + row.at(summary.Column(setting));
        }
        name += "_rep-" + row.at(summary.Column("replicate")) + ".csv";
        SCOPED_TRACE(name);
        const std::vector<std::string> history = Lines(Read("runs/" + name));
        ASSERT_EQ(history.size(), 2u + 300u);
        // The last line ties the two outputs together: step 300, then the final pbowls and cbowls
        // of the summary's row.
        EXPECT_EQ(history.back(), "300," + row.at(summary.Column("pbowls_final")) + "," +
                                      row.at(summary.Column("cbowls_final")));
        if (row[0] == "2") {
            roundTwo.push_back(name);
        }
    }
    // Makes sure of the ten names that the loop below indexes.
    ASSERT_GE(roundTwo.size(), 10u);
    // The gap is in the middle round: round 1 can be read back whole, ten runs of round 2 have to
    // be made again, and round 3 must still come out at the same places.
    for (std::size_t i = 0; i < 10; ++i) {
        std::filesystem::remove(PathOf("runs/" + roundTwo[i]));
    }
    const test::CliResult resumed = Find("resumed", {"--csv-dir", PathOf("runs"), "--resume"});
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    EXPECT_EQ(Read("resumed.csv"), Read("whole.csv"));
    EXPECT_EQ(Read("resumed-boxes.csv"), Read("whole-boxes.csv"));
    // The runs made again leave their histories in the folder as before.
    EXPECT_TRUE(std::filesystem::exists(PathOf("runs/" + roundTwo[0])));

    // A history there is read, not run again: the summary shows what it holds.
    const std::string first =
        "runs/round-1_row-0_cbowl-gain-" + summary.Rows[0][summary.Column("cbowl-gain")] +
        "_cbowl-breed-life-" + summary.Rows[0][summary.Column("cbowl-breed-life")] +
        "_pbowl-limit-" + summary.Rows[0][summary.Column("pbowl-limit")] + "_rep-0.csv";
    std::string history = Read(first);
    // The last line starts with its step, so everything from the last "300," on is cut off and
    // replaced by counts of 99 and 7.
    history.erase(history.rfind("300,")).append("300,99,7\n");
    std::ofstream(PathOf(first), std::ios::binary | std::ios::trunc) << history;
    // The folder is complete again by now, so the edited history is the one difference from the
    // search before.
    ASSERT_EQ(Find("doctored", {"--csv-dir", PathOf("runs"), "--resume"}).Status, 0);
    const SummaryTable doctored = Table(Read("doctored.csv"));
    EXPECT_EQ(doctored.Rows.at(0).at(doctored.Column("pbowls_final")), "99");
    EXPECT_EQ(doctored.Rows.at(0).at(doctored.Column("cbowls_final")), "7");
}

// The journal names what defines the search: another search's is refused, and
// left as it was.
TEST_F(FindResume, RefusesTheJournalOfAnotherSearch)
{
    ASSERT_EQ(Find("whole", {"--journal", PathOf("whole-journal.csv")}).Status, 0);
    const std::string journal = Read("whole-journal.csv");
    // Each pair changes one thing about the search. Options that Search has get another value, and
    // the rest, from the design seed on, are added.
    const std::vector<std::pair<std::string, std::string>> others = {
        {"--find", "cbowls_final>=61"},
        {"--rounds", "2"},
        {"--samples", "99"},
        {"--runs", "1"},
        {"--steps", "301"},
        {"--clock-start", "1"},
        {"--design-seed", "7"},
        {"--peel-alpha", "0.1"},
        {"--min-mass", "0.1"},
        {"--boxes-max", "2"},
        {"--set", "cbowl-speed=3"},
        {"--metrics", "cbowls_final"},
        {"--stop-when", "all-extinct"},
    };
    for (const auto& [option, value] : others) {
        SCOPED_TRACE(option);
        std::vector<std::string> args = Search;
        const auto given = std::find(args.begin(), args.end(), option);
        // An iterator at the end means that Search lacks the option. Otherwise given[1] is its
        // value: for --rounds, the 3 becomes 2. given is not used after this, since assigning to
        // args can invalidate it.
        if (given == args.end()) {
            args = With(args, {option, value});
        } else {
            given[1] = value;
        }
        // Written anew for each option, so that no case depends on what the one before left
        // behind.
        std::ofstream(PathOf("o-journal.csv"), std::ios::binary | std::ios::trunc) << journal;
        const test::CliResult refused = Run(With(args, {"--summary", PathOf("o.csv"), "--journal",
                                                        PathOf("o-journal.csv"), "--resume"}));
        EXPECT_EQ(refused.Status, 2);
        EXPECT_EQ(Lines(refused.Err).size(), 1u) << refused.Err;
        EXPECT_NE(refused.Err.find("is the journal of another sweep"), std::string::npos)
            << refused.Err;
        EXPECT_EQ(Read("o-journal.csv"), journal);
        EXPECT_FALSE(std::filesystem::exists(PathOf("o.csv")));
    }
}

namespace {

// A signal in the middle of a search's runs, with and without a journal.
struct FindSignal {
    // Journal also decides how the test waits before it sends the signal. Err is the complete text
    // expected on standard error, line break included.
    int Signal;
    bool Journal;
    const char* Err;
};

// GoogleTest finds this by its name and the parameter's type, and prints the signal's short name,
// such as INT, where it would otherwise show the raw bytes.
void PrintTo(const FindSignal& c, std::ostream* out)
{
    *out << sigabbrev_np(c.Signal) << (c.Journal ? " with a journal" : "");
}

// Built on CliFixture, not on FindFixture, because it starts the program itself to have a process
// it can signal.
class FindInterrupt : public CliFixture, public ::testing::WithParamInterface<FindSignal> {};

// Runs long enough to be interrupted: worlds that die out early, then a million
// steps of nothing.
const std::vector<std::string> Slow = {"--find",        "cbowls_max>=30",
                                       "--vary",        "cbowl-gain=10:80",
                                       "--vary",        "pbowl-limit=50:200",
                                       "--samples",     "4",
                                       "--rounds",      "2",
                                       "--runs",        "1",
                                       "--steps",       "1000000",
                                       "--clock-start", "1",
                                       "--jobs",        "2",
                                       "--no-progress", "--summary",
                                       "s.csv",         "--boxes",
                                       "b.csv",         "--report",
                                       "r.html"};

} // namespace

// The interrupt leaves no output but the journal, says so and ends with status 2;
// resumed, the search ends as one never interrupted.
TEST_P(FindInterrupt, LeavesNoOutputButTheJournal)
{
    const FindSignal& c = GetParam();
    std::vector<std::string> search = Slow;
    if (c.Journal) {
        search = With(search, {"--journal", "j.csv"});
    }
    ASSERT_TRUE(QDir(Dir.path()).mkpath("cut"));
    std::vector<std::string> args = {PELLORIA_SIM_PATH};
    args.insert(args.end(), search.begin(), search.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change until execv has been
    // called.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const std::string folder = PathOf("cut");
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across execv. If the test itself was started with it
        // ignored, the search would inherit that, so the default is put back.
        struct sigaction initial {};
        initial.sa_handler = SIG_DFL;
        ::sigaction(c.Signal, &initial, nullptr);
        // The mask of blocked signals is inherited as well, and a blocked signal would never
        // arrive.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        // The output names are relative, so this puts the files in the folder checked below and
        // keeps the expected message free of the temporary path. If either call fails, the child
        // leaves with 127 through _exit, without running the test program's exit handlers.
        if (::chdir(folder.c_str()) == 0) {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    ::close(errPipe[1]);
    // Two runs done of eight, or a moment in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    if (c.Journal) {
        // The journal shows how far the search is: two headings and two runs are four lines. The
        // deadline ends the wait if they never come, and the checks below then decide.
        while (Lines(Read("cut/j.csv")).size() < 2 + 2 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else {
        // Without a journal there is no file to watch, so a fixed time has to do.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    int status = 0;
    // With WNOHANG, 0 means that the child is still running. Had it ended, its status would be
    // collected here and the signal would have no process to go to.
    ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the search ended before the signal";
    ASSERT_EQ(::kill(child, c.Signal), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string err;
    char buffer[512];
    // read gives 0 once no write end is open: the parent closed its own after the fork, and the
    // child's went with its exit. As the child is waited for first, its text has to fit in the
    // pipe's buffer.
    for (ssize_t got; (got = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errPipe[0]);
    // The program has to catch the signal and exit by itself; being killed by it would fail here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(err, c.Err);
    // Names are joined with spaces, so a leftover or temporary file would show up in the
    // comparison.
    EXPECT_EQ(Entries("cut").join(' ').toStdString(), c.Journal ? "j.csv" : "");
    if (!c.Journal) {
        return;
    }
    const std::size_t journalled = Lines(Read("cut/j.csv")).size();
    // Four samples in two rounds of one run are eight runs. Fewer lines than ten mean that some
    // were left to do when the signal came.
    EXPECT_LT(journalled, 2u + 8u);

    std::vector<std::string> reference = search;
    std::vector<std::string> resume = search;
    for (std::size_t i = 0; i < search.size(); ++i) {
        // File names are told from other arguments by having a dot and no leading dash. A value
        // such as 0.5 added to Slow would be taken for a file too. The reference gets names of its
        // own, and the resumed search gets the paths of the interrupted one.
        if (search[i].find('.') != std::string::npos && search[i][0] != '-') {
            reference[i] = PathOf("ref-" + search[i]);
            resume[i] = PathOf("cut/" + search[i]);
        }
    }
    ASSERT_EQ(Run(reference).Status, 0);
    const test::CliResult resumed = Run(With(resume, {"--resume"}));
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    // The report is not compared, because it names its command line and the paths differ between
    // the two searches.
    for (const char* name : {"s.csv", "b.csv", "j.csv"}) {
        EXPECT_EQ(Read(std::string("cut/") + name), Read(std::string("ref-") + name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, FindInterrupt,
    ::testing::Values(
        FindSignal{SIGINT, true,
                   "pelloria-sim: interrupted; the summary was not written, and the runs "
                   "finished in 'j.csv' are kept for --resume\n"},
        FindSignal{SIGTERM, false, "pelloria-sim: interrupted; no output was written\n"}),
    [](const ::testing::TestParamInfo<FindSignal>& info) {
        // This becomes the end of the test's name, as in LeavesNoOutputButTheJournal/INT. Names
        // must be unique within the suite, so a second case with the same signal would need
        // Journal in its name.
        return std::string(sigabbrev_np(info.param.Signal));
    });
