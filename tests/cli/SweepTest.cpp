// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "design/SweepPlan.h"
#include "formats/CsvCells.h"
#include "model/SettingTable.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Two values, three values and two replicates give 12 runs, each written as
// first/second/replicate@clock, so one comparison checks the nesting of the loops and the clock
// starts together.
TEST(SweepPlan, FirstAxisSlowestReplicateFastest)
{
    RunConfig base;
    base.ClockStart = 100;
    base.Steps = 7;
    // A setting of the base that is not swept: each run must carry it, ahead of the swept ones.
    base.Settings.push_back({SettingTable::Find("cbowl-gain"), 30});
    const SweepPlan plan({{SettingTable::Find("pbowl-limit"), {10, 20}},
                          {SettingTable::Find("cbowl-speed"), {1, 2, 3}}},
                         2, base);
    ASSERT_EQ(plan.Runs().size(), 12u);
    std::vector<std::string> order;
    for (const SweepRun& run : plan.Runs()) {
        order.push_back(std::to_string(run.Values[0]) + "/" + std::to_string(run.Values[1]) + "/" +
                        std::to_string(run.Replicate) + "@" +
                        std::to_string(run.Config.ClockStart));
        EXPECT_EQ(run.Config.Steps, 7);
        // One setting from the base and one for each of the two axes, in axis order.
        ASSERT_EQ(run.Config.Settings.size(), 3u);
        EXPECT_EQ(run.Config.Settings[0].Value, 30);
        EXPECT_EQ(run.Config.Settings[1].Value, run.Values[0]);
        EXPECT_EQ(run.Config.Settings[2].Value, run.Values[1]);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"10/1/0@100", "10/1/1@101", "10/2/0@100", "10/2/1@101",
                                        "10/3/0@100", "10/3/1@101", "20/1/0@100", "20/1/1@101",
                                        "20/2/0@100", "20/2/1@101", "20/3/0@100", "20/3/1@101"}));
    // Run 3 is "10/2/1@101" in the list above. The file name is built from setting names, values
    // and the replicate, a pattern that the summary test below relies on.
    EXPECT_EQ(plan.HistoryFileName(plan.Runs()[3]), "pbowl-limit-10_cbowl-speed-2_rep-1.csv");
}

// Runs one fixed sweep with a chosen number of workers and returns its outputs as a map from file
// name to text, so two sweeps compare with a single check.
class SweepFixture : public CliFixture {
protected:
    // `name` gives each sweep its own summary and folder. The table is stored under the fixed key
    // "summary", since its file name differs between sweeps and would make equal results compare
    // unequal.
    std::map<std::string, std::string> RunSweep(const std::string& jobs, const std::string& name)
    {
        // The range 20:60:40 runs from 20 to 60 in steps of 40, giving 20 and 60; with two speeds
        // and three replicates that is 12 runs.
        const test::CliResult result =
            Run({"--sweep", "pbowl-limit=20:60:40", "--sweep", "cbowl-speed=2,5", "--runs", "3",
                 "--steps", "2100", "--clock-start", "1700000035", "--jobs", jobs, "--summary",
                 PathOf(name + ".csv"), "--csv-dir", PathOf(name)});
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        std::map<std::string, std::string> files;
        files["summary"] = Read(name + ".csv");
        for (const QString& entry :
             QDir(Dir.filePath(QString::fromStdString(name))).entryList(QDir::Files)) {
            files[entry.toStdString()] = Read(name + "/" + entry.toStdString());
        }
        return files;
    }
};

TEST_F(SweepFixture, OneWorkerAndTwoWorkersWriteTheSameFiles)
{
    const auto one = RunSweep("1", "one");
    const auto two = RunSweep("2", "two");
    // The summary, 12 histories and the manifest.
    EXPECT_EQ(one.size(), 14u);
    EXPECT_EQ(one.count("sweep.json"), 1u);
    // Compares the file names as well as their contents.
    EXPECT_EQ(one, two);
}

TEST_F(SweepFixture, SummaryRowsDescribeEachRunsHistory)
{
    const auto files = RunSweep("2", "sweep");
    const std::vector<std::string> rows = Lines(files.at("summary"));
    // The header and one row for each of the 12 runs.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "pbowl-limit,cbowl-speed,replicate,clock_start,"
                       "pbowls_final,pbowls_min,pbowls_max,pbowls_mean,pbowls_extinct_step,"
                       "cbowls_final,cbowls_min,cbowls_max,cbowls_mean,cbowls_extinct_step");
    bool sawExtinction = false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> cells = CsvCells::Of(rows[r]);
        // Four cells that identify the run and five statistics for each kind. Checked before the
        // cells are indexed.
        ASSERT_EQ(cells.size(), 14u) << rows[r];
        // Built from the row's own cells, so a row that carries another run's statistics is
        // compared with the wrong history and fails. A name with no file makes at() throw.
        const std::string file =
            "pbowl-limit-" + cells[0] + "_cbowl-speed-" + cells[1] + "_rep-" + cells[2] + ".csv";
        // Replicate n starts at the base clock plus n: replicate 2 at 1700000037.
        EXPECT_EQ(cells[3], std::to_string(1700000035 + std::stoi(cells[2])));
        const std::vector<std::string> history = Lines(files.at(file));
        // The header and steps 0 to 2100.
        ASSERT_EQ(history.size(), 2102u);

        // Recompute both kinds' columns from the run's own history.
        for (int kind = 0; kind < 2; ++kind) {
            std::int64_t sum = 0;
            // Starting values outside the range of the counts, so the first sample replaces both.
            int min = 1 << 30;
            int max = -1;
            int last = 0;
            std::string extinct;
            for (std::size_t k = 1; k < history.size(); ++k) {
                // Cell 0 is the step, so kind 0 reads column 1, the PBOWLs, and kind 1 column 2,
                // the CBOWLs.
                const int count =
                    std::stoi(CsvCells::Of(history[k])[1 + static_cast<std::size_t>(kind)]);
                sum += count;
                min = std::min(min, count);
                max = std::max(max, count);
                last = count;
                if (count == 0 && extinct.empty()) {
                    extinct = std::to_string(k - 1);
                }
            }
            std::array<char, 32> digits{};
            // The divisor is the number of samples, step 0 included: a sum of 4202 gives "2.000".
            // to_chars ignores the locale, so the decimal point stays a point.
            const auto written =
                std::to_chars(digits.data(), digits.data() + digits.size(),
                              static_cast<double>(sum) / 2101.0, std::chars_format::fixed, 3);
            // to_chars writes no terminating zero, so the end comes from the pointer it returns.
            const std::string mean(digits.data(), written.ptr);
            // Kind 0 takes cells 4 to 8 and kind 1 cells 9 to 13.
            const std::size_t at = 4 + 5 * static_cast<std::size_t>(kind);
            EXPECT_EQ((std::vector<std::string>(cells.begin() + static_cast<long>(at),
                                                cells.begin() + static_cast<long>(at) + 5)),
                      (std::vector<std::string>{std::to_string(last), std::to_string(min),
                                                std::to_string(max), mean, extinct}))
                << rows[r] << " kind " << kind;
            sawExtinction = sawExtinction || !extinct.empty();
        }
    }
    // Without an extinction in the sweep, the extinct-step column would only ever be compared as
    // empty.
    EXPECT_TRUE(sawExtinction) << "the sweep should cover an extinction";
}

} // namespace

namespace {

// A sweep refused for an output: nothing it made stays, the folders of --csv-dir
// it made included, however deep.
struct FailedSweepCase {
    const char* Name;
    // Options and their values in turn, each value a path relative to the test's folder.
    std::vector<std::string> Outputs;
    // The message without the program's prefix, naming the relative path; the test puts in the
    // full one.
    std::string Err;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping its bytes.
void PrintTo(const FailedSweepCase& c, std::ostream* out)
{
    *out << c.Name;
}

const FailedSweepCase FailedSweepCases[] = {
    {"summary in a missing folder, new nested csv-dir",
     {"--summary", "missing/s.csv", "--csv-dir", "a/b/c"},
     "--summary: cannot write 'missing/s.csv': No such file or directory"},
    {"summary plot in a missing folder, new csv-dir",
     {"--summary", "s.csv", "--summary-plot", "missing/p.png", "--csv-dir", "runs"},
     "--summary-plot: cannot write 'missing/p.png': No such file or directory"},
    {"report in a missing folder, summary inside the new csv-dir",
     {"--summary", "a/b/s.csv", "--csv-dir", "a/b", "--report", "missing/r.html"},
     "--report: cannot write 'missing/r.html': No such file or directory"},
};

// WithParamInterface adds the parameter alone, as CliFixture already brings the test base class.
class FailedSweep : public CliFixture, public ::testing::WithParamInterface<FailedSweepCase> {};

TEST_P(FailedSweep, LeavesNothingItMade)
{
    const FailedSweepCase& c = GetParam();
    std::vector<std::string> args = {"--sweep", "pbowl-limit=1,2", "--steps",
                                     "10",      "--clock-start",   "1"};
    std::string err = c.Err;
    for (std::size_t i = 0; i < c.Outputs.size(); ++i) {
        const std::string& arg = c.Outputs[i];
        // Odd positions hold paths, even ones the options before them.
        if (i % 2 == 1) {
            // Searching with the quotes matches a whole path only, and at + 1 keeps the opening
            // quote. A path the message does not name is passed over.
            const std::size_t at = err.find("'" + arg + "'");
            if (at != std::string::npos) {
                err.replace(at + 1, arg.size(), PathOf(arg));
            }
            args.push_back(PathOf(arg));
        } else {
            args.push_back(arg);
        }
    }
    const test::CliResult result = Run(args);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, "pelloria-sim: " + err + "\n");
    // Joined into one text, so a failure lists what was left behind.
    EXPECT_EQ(Entries().join(' ').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, FailedSweep, ::testing::ValuesIn(FailedSweepCases));

} // namespace
