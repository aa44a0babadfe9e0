// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "formats/HistoryReader.h"
#include "formats/SweepManifest.h"
#include "run/ThinnedSamples.h"

#include <filesystem>
#include <fstream>
#include <map>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Stands behind ThinnedSamples and notes which steps are passed on; the counts are ignored, as the
// test sends the same ones at each step.
class StepRecorder final : public RunObserver {
public:
    void OnSample(std::int64_t step, std::int32_t, std::int32_t) override { Steps.push_back(step); }
    std::vector<std::int64_t> Steps;
};

// The rows of a history `text` whose step is a multiple of `every` or `last`.
std::string Kept(const std::string& text, std::int64_t every, std::int64_t last)
{
    std::string kept;
    for (const std::string& line : Lines(text)) {
        // `kept` is empty only until the header has been added, so this marks the first line.
        const bool header = kept.empty();
        const std::int64_t step = header ? 0 : std::stoll(line.substr(0, line.find(',')));
        if (header || step % every == 0 || step == last) {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST(ThinnedSamples, KeepsStepZeroEveryKthStepAndTheLast)
{
    // The pairs cover the edges: a run of no steps, where step 0 is also the last; 10 by 10, where
    // the last step is a multiple too and must not come twice; and intervals longer than the run,
    // which leave only its two ends.
    for (const auto& [steps, every] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 1}, {0, 5}, {10, 1}, {10, 3}, {10, 5}, {10, 10}, {10, 11}, {7, 1000}}) {
        SCOPED_TRACE(std::to_string(steps) + " steps, every " + std::to_string(every));
        std::vector<std::int64_t> expected;
        for (std::int64_t step = 0; step <= steps; ++step) {
            if (step % every == 0 || step == steps) {
                expected.push_back(step);
            }
        }
        StepRecorder recorder;
        // The thinner is given the interval but not the run's length, so it cannot tell which
        // sample is the last until Finish is called.
        ThinnedSamples thinned(recorder, every);
        for (std::int64_t step = 0; step <= steps; ++step) {
            thinned.OnSample(step, 1, 1);
        }
        // Must follow the last sample: with 10 steps and every 3, steps 0, 3, 6 and 9 are
        // multiples, and step 10 is known to be the last only here.
        thinned.Finish();
        EXPECT_EQ(recorder.Steps, expected);
        // Count works out the number from the two values alone and must agree with what was passed
        // on: 5 for 10 steps and every 3.
        EXPECT_EQ(ThinnedSamples::Count(steps, every), static_cast<std::int64_t>(expected.size()));
    }
}

class ThinnedHistoryTest : public CliFixture {
protected:
    // Replaces the file of the case before. Binary mode keeps line breaks as given, and the
    // temporary stream closes at the end of the statement, so the text is complete before it is
    // read back.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << text;
    }
};

// --csv keeps the rows of the whole history at those steps; K = 1 is every step,
// as without the option.
TEST_F(ThinnedHistoryTest, ARunsHistoryKeepsTheRowsOfItsSteps)
{
    const std::vector<std::string> run = {"--steps",    "1003",  "--clock-start",
                                          "1700000035", "--set", "pbowl-limit=60"};
    // Runs with extra options and returns standard output, where "--csv -" sends the history.
    const auto history = [&](const std::vector<std::string>& more) {
        std::vector<std::string> args = run;
        args.insert(args.end(), more.begin(), more.end());
        const test::CliResult result = Run(args);
        EXPECT_EQ(result.Status, 0) << result.Err;
        return result.Out;
    };
    const std::string full = history({"--csv", "-"});
    // The header and steps 0 to 1003.
    ASSERT_EQ(Lines(full).size(), 1u + 1004u);
    EXPECT_EQ(history({"--csv", "-", "--csv-every", "1"}), full);
    // Step 1003 is no multiple of 10, so its row stays only for being the last. Every 1003 and
    // every 5000 both leave just steps 0 and 1003.
    for (const std::int64_t every : {10, 1003, 5000}) {
        SCOPED_TRACE(every);
        EXPECT_EQ(history({"--csv", "-", "--csv-every", std::to_string(every)}),
                  Kept(full, every, 1003));
    }
}

// A sweep's histories are thinned alike, its summary is the same, and its manifest
// says K; given as 1, every output is that of a sweep without the option.
TEST_F(ThinnedHistoryTest, ASweepsHistoriesAreThinnedAndItsSummaryIsTheSame)
{
    const std::vector<std::string> sweep = {
        "--sweep", "pbowl-limit=20,60", "--runs",    "2", "--steps",
        "500",     "--clock-start",     "1700000000"};
    // Each `folder` gets its own summary and run folder. The result pairs the summary with a map
    // of the run folder's files, the manifest among them.
    const auto run = [&](const std::string& folder, const std::vector<std::string>& more) {
        std::vector<std::string> args = sweep;
        args.insert(args.end(), {"--summary", PathOf(folder + "/s.csv"), "--csv-dir",
                                 PathOf(folder + "/runs")});
        args.insert(args.end(), more.begin(), more.end());
        const test::CliResult result = Run(args);
        EXPECT_EQ(result.Status, 0) << result.Err;
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder + "/runs"))) {
            files[entry.path().filename().string()] = test::ReadFile(entry.path().string());
        }
        return std::pair{Read(folder + "/s.csv"), files};
    };
    const auto [summary, histories] = run("plain", {});
    // The manifest is part of the comparison, so an interval of 1 must not be recorded in it.
    EXPECT_EQ(run("one", {"--csv-every", "1"}), run("plain", {}));
    // 500 is not a multiple of 7, so each run's last row is kept for being the last, after step
    // 497.
    const auto [thinnedSummary, thinned] = run("thin", {"--csv-every", "7"});
    EXPECT_EQ(thinnedSummary, summary);
    // The loop below visits only the plain sweep's names, so a surplus file would go unseen
    // without this.
    ASSERT_EQ(thinned.size(), histories.size());
    for (const auto& [name, text] : histories) {
        SCOPED_TRACE(name);
        if (name == SweepManifest::FILE_NAME) {
            std::string expected = text;
            // The one difference allowed in the manifest is an extra entry just before
            // "definition"; the inserted text ends with the line break and indent that the next
            // key needs.
            expected.insert(expected.find("\"definition\""), "\"csv_every\": 7,\n    ");
            EXPECT_EQ(thinned.at(name), expected);
        } else {
            EXPECT_EQ(thinned.at(name), Kept(text, 7, 500));
        }
    }
}

// The folder's K is checked as its definition is: resumed with another, refused;
// run again without --resume, replaced.
TEST_F(ThinnedHistoryTest, AFolderOfAnotherKIsNotResumed)
{
    // The value of --csv-every must stay last, as the test replaces it through back().
    std::vector<std::string> args = {
        "--sweep",   "pbowl-limit=20,60", "--steps",       "50",        "--clock-start",
        "1",         "--summary",         PathOf("s.csv"), "--journal", PathOf("j.csv"),
        "--csv-dir", PathOf("runs"),      "--csv-every",   "7"};
    ASSERT_EQ(Run(args).Status, 0);
    args.back() = "5";
    args.push_back("--resume");
    const test::CliResult refused = Run(args);
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "pelloria-sim: --resume: '" + PathOf("runs") +
                               "' holds the histories of --csv-every 7, not 5; give --csv-every "
                               "7, or run the sweep again without --resume\n");
    // Takes off --resume and leaves the interval at 5.
    args.pop_back();
    ASSERT_EQ(Run(args).Status, 0);
    EXPECT_NE(Read("runs/sweep.json").find("\"csv_every\": 5,"), std::string::npos);
    // Steps 0, 5 and so on to 50 are 11 rows. A history left over from the interval of 7 would
    // have 9: the eight multiples up to 49, and step 50.
    EXPECT_EQ(Lines(Read("runs/pbowl-limit-20_rep-0.csv")).size(), 1u + 11u);
}

// A thinned history is whole when it holds exactly the kept steps, in order.
TEST_F(ThinnedHistoryTest, AThinnedHistoryIsWholeWithExactlyItsSteps)
{
    const std::string header = "step,pbowls,cbowls\n";
    // For a run of 7 steps and every 5 the kept steps are 0, 5 and 7. The failing rows lack the
    // last step, repeat it, hold 6 in place of 5, or have a negative count; the same three rows
    // also fail for every 1, which needs all eight steps.
    const struct {
        const char* Rows;
        std::int64_t Every;
        bool Whole;
    } cases[] = {
        {"0,3,2\n5,4,1\n7,4,0\n", 5, true},  {"0,3,2\n5,4,1\n7,4,0\n", 1, false},
        {"0,3,2\n5,4,1\n", 5, false},        {"0,3,2\n5,4,1\n7,4,0\n7,4,0\n", 5, false},
        {"0,3,2\n6,4,1\n7,4,0\n", 5, false}, {"0,3,2\n5,-4,1\n7,4,0\n", 5, false},
        {"0,3,2\n7,4,0\n", 10, true},
    };
    RunConfig seven;
    seven.Steps = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Rows) + " every " + std::to_string(c.Every));
        Write("h.csv", header + c.Rows);
        EXPECT_EQ(HistoryReader::Holds(PathOf("h.csv"), seven, c.Every), c.Whole);
    }
    // A file that does not exist counts as not whole, without an exception.
    EXPECT_FALSE(HistoryReader::Holds(PathOf("missing.csv"), seven, 5));

    // A run that its stop condition ends between two steps kept ends its history
    // there, and only where the condition holds.
    RunConfig stopping = seven;
    stopping.StopWhen = STOP_CBOWLS_EXTINCT;
    // With every 5, the first run stops at step 6 and the second at step 5, both on the row where
    // the CBOWLs reach 0. The third ends at 6 with one CBOWL left and is cut short; the fourth
    // goes on to 6 although the condition held at 5.
    const std::pair<const char*, bool> stopped[] = {
        {"0,3,2\n5,4,1\n6,4,0\n", true},
        {"0,3,2\n5,4,0\n", true},
        {"0,3,2\n5,4,1\n6,4,1\n", false},
        {"0,3,2\n5,4,0\n6,4,0\n", false},
    };
    for (const auto& [rows, whole] : stopped) {
        SCOPED_TRACE(rows);
        Write("h.csv", header + rows);
        EXPECT_EQ(HistoryReader::Holds(PathOf("h.csv"), stopping, 5), whole);
    }
}

} // namespace
