// SPDX-License-Identifier: MIT
#include "CliFixture.h"

#include <QDir>

#include <sstream>
#include <string>
#include <vector>

using pelloria::test::CliFixture;
using pelloria::test::CliResult;

namespace {

// The README's first run: its PBOWLs die out at step 1126, its CBOWLs at 1659.
const std::vector<std::string> Run20000{"--steps",    "20000", "--clock-start",
                                        "1700000035", "--set", "pbowl-limit=60"};

// Takes `args` by value, so a shared list such as Run20000 stays as it is while the copy grows.
// Calls nest to append more than one list.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

struct Row {
    std::int64_t Step;
    std::int64_t PBowls;
    std::int64_t CBowls;
};

// Reads a history's text into numbers, one Row for each step, so that the tests can find a
// stopping step without the program's own stop logic.
std::vector<Row> Rows(const std::string& history)
{
    std::istringstream lines(history);
    std::string line;
    // Drops the header line: its "step" would fail to read as an integer and end the loop below
    // with no rows.
    std::getline(lines, line);
    std::vector<Row> rows;
    char comma = 0;
    Row row{};
    // Extraction skips line breaks, so "5,4,1" fills Step 5, PBowls 4 and CBowls 1 and the next
    // pass starts on the next line. The loop ends at the first row that does not read whole,
    // without an error, so a caller must check the count.
    while (lines >> row.Step >> comma >> row.PBowls >> comma >> row.CBowls) {
        rows.push_back(row);
    }
    return rows;
}

// A stopped run's outputs are those of a run of the steps it took, from its
// history to its picture, its movie's frames and its chart; the step is the first
// at which the whole run's history meets the condition.
TEST_F(CliFixture, AStoppedRunWritesWhatARunOfItsStepsWrites)
{
    ASSERT_EQ(Run(With(Run20000, {"--csv", PathOf("whole.csv")})).Status, 0);
    const std::string whole = Read("whole.csv");
    const std::vector<Row> rows = Rows(whole);
    // The seeding is step 0, so 20000 steps give 20001 rows.
    ASSERT_EQ(rows.size(), 20001u);
    const struct {
        const char* Condition;
        bool (*Holds)(const Row&);
    } conditions[] = {
        {"pbowls-extinct", [](const Row& row) { return row.PBowls == 0; }},
        {"cbowls-extinct", [](const Row& row) { return row.CBowls == 0; }},
        {"any-extinct", [](const Row& row) { return row.PBowls == 0 || row.CBowls == 0; }},
        {"all-extinct", [](const Row& row) { return row.PBowls == 0 && row.CBowls == 0; }},
    };
    for (const auto& [condition, holds] : conditions) {
        SCOPED_TRACE(condition);
        std::size_t first = 0;
        while (first < rows.size() && !holds(rows[first])) {
            ++first;
        }
        // A condition that never held would leave `first` one past the end, and rows[first] is
        // read next.
        ASSERT_LT(first, rows.size());
        const std::string steps = std::to_string(rows[first].Step);
        // The prefix keeps two runs' outputs apart in one folder: none for the stopped run, "k-"
        // for the run of as many steps.
        const auto outputs = [this](const std::string& prefix) {
            return std::vector<std::string>{"--state",       PathOf(prefix + "state.json"),
                                            "--png",         PathOf(prefix + "scene.png"),
                                            "--frames",      PathOf(prefix + "frames"),
                                            "--video-every", "100",
                                            "--plot",        PathOf(prefix + "plot.svg")};
        };
        const CliResult stopped =
            Run(With(Run20000, With({"--stop-when", condition, "--csv", PathOf("stopped.csv")},
                                    outputs(""))));
        ASSERT_EQ(stopped.Status, 0) << stopped.Err;
        // The expected text is the whole history up to and including the stopping row's line
        // break. For a stop at step 1126 the search finds "\n1127," and the + 1 keeps that break.
        // The leading break and the comma keep 1127 from matching a count or part of a longer
        // number.
        EXPECT_EQ(
            Read("stopped.csv"),
            whole.substr(0, whole.find('\n' + std::to_string(rows[first].Step + 1) + ',') + 1));
        std::vector<std::string> shorter = Run20000;
        // Element 1 is the value after "--steps", so this relies on the order of Run20000.
        shorter[1] = steps;
        ASSERT_EQ(Run(With(shorter, outputs("k-"))).Status, 0);
        for (const char* name : {"state.json", "scene.png", "plot.svg"}) {
            // Two empty texts would compare equal, so emptiness is ruled out first.
            EXPECT_FALSE(Read(name).empty()) << name;
            EXPECT_EQ(Read(name), Read(std::string("k-") + name)) << name;
        }
        const QStringList frames = Entries("frames");
        EXPECT_EQ(frames, Entries("k-frames"));
        // One frame for each full 100 steps, one for step 0, and one for the last step unless it
        // is a multiple of 100. Step 1126 gives 11 + 1 + 1 = 13 frames.
        EXPECT_EQ(frames.size(), rows[first].Step / 100 + 1 + (rows[first].Step % 100 != 0));
        for (const QString& frame : frames) {
            EXPECT_EQ(Read("frames/" + frame.toStdString()),
                      Read("k-frames/" + frame.toStdString()))
                << frame.toStdString();
        }
        // The next condition uses the same folders and may stop earlier: any-extinct ends at 1126
        // after cbowls-extinct went on to 1659, so later frames left here could be counted as its
        // own.
        QDir(QString::fromStdString(PathOf("frames"))).removeRecursively();
        QDir(QString::fromStdString(PathOf("k-frames"))).removeRecursively();
    }
}

// A condition that holds at the seeding ends the run there, and one that never
// holds leaves the run as it is without it.
TEST_F(CliFixture, AStopConditionMayHoldAtOnceOrNever)
{
    // With no CBOWLs seeded the condition is already true at step 0, so the history is the header
    // and one row, although 300 steps were asked for.
    ASSERT_EQ(Run({"--steps", "300", "--clock-start", "9", "--set", "cbowl-initial-count=0",
                   "--stop-when", "cbowls-extinct", "--csv", PathOf("none.csv")})
                  .Status,
              0);
    EXPECT_EQ(Read("none.csv"), "step,pbowls,cbowls\n0,20,0\n");
    ASSERT_EQ(Run({"--steps", "300", "--clock-start", "9", "--stop-when", "all-extinct", "--csv",
                   PathOf("stop.csv"), "--png", PathOf("stop.png")})
                  .Status,
              0);
    // Same steps and clock start as the run above, so the stop condition is the one difference
    // that could show in the outputs.
    ASSERT_EQ(Run({"--steps", "300", "--clock-start", "9", "--csv", PathOf("plain.csv"), "--png",
                   PathOf("plain.png")})
                  .Status,
              0);
    EXPECT_EQ(Read("stop.csv"), Read("plain.csv"));
    EXPECT_EQ(Read("stop.png"), Read("plain.png"));
    const CliResult wrong = Run({"--stop-when", "never"});
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_EQ(wrong.Err, "pelloria-sim: --stop-when: 'never' is not a stop condition; it accepts "
                         "pbowls-extinct, cbowls-extinct, any-extinct or all-extinct\n");
}

} // namespace
