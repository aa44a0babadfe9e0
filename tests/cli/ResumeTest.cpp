// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "Fnv1a.h"
#include "Version.h"
#include "base/CliError.h"
#include "formats/HistoryReader.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Checks that a sweep can pick up from histories already in its --csv-dir folder, and that a
// history is accepted only when it matches the steps asked for. The sweep tests run the program
// once to get a reference summary and folder, then delete, age or replace files there, run it
// again and compare the result with that reference. The parser tests need no folder, since they
// hand history text straight to the reader. The sweep tests share the arguments below, so a change
// to them alters run counts, file names and positions that the tests rely on.
const std::vector<std::string> Grid = {
    "--sweep", "pbowl-limit=20,60", "--sweep", "cbowl-speed=2,4,6", "--runs",
    "2",       "--steps",           "400",     "--clock-start",     "1700000000"};

class ResumeFixture : public CliFixture {
protected:
    // Places the extra arguments after the base ones, so a test can index into its own copy of the
    // base to change one value and still pass the same outputs.
    test::CliResult Sweep(std::vector<std::string> more,
                          const std::vector<std::string>& base = Grid)
    {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }

    // Maps each file name to its content, so two snapshots compare with a single ==. QDir::Files
    // without QDir::Hidden leaves out folders and dot files, so temporaries named .pelloria-*
    // never show up here; a test that looks for those has to use Entries. The map also sorts by
    // name, which gives the tests a stable order to pick files from.
    std::map<std::string, std::string> Files(const std::string& dir) const
    {
        std::map<std::string, std::string> files;
        for (const QString& entry :
             QDir(Dir.filePath(QString::fromStdString(dir))).entryList(QDir::Files)) {
            files[entry.toStdString()] = Read(dir + "/" + entry.toStdString());
        }
        return files;
    }
};

class ResumeShard : public ResumeFixture, public ::testing::WithParamInterface<std::string> {};

// The three runs deleted run again, the others are read back from their histories
// (left untouched), and the summary comes out byte for byte as before.
TEST_P(ResumeShard, ResumedSweepRunsOnlyWhatIsMissingAndWritesTheSameSummary)
{
    std::vector<std::string> more = {"--jobs",        "2",         "--summary",
                                     PathOf("s.csv"), "--csv-dir", PathOf("runs")};
    if (!GetParam().empty()) {
        more.insert(more.end(), {"--shard", GetParam()});
    }
    const test::CliResult first = Sweep(more);
    ASSERT_EQ(first.Status, 0) << first.Err;
    const std::string summary = Read("s.csv");
    const std::map<std::string, std::string> histories = Files("runs");
    ASSERT_EQ(histories.count("sweep.json"), 1u);

    std::vector<std::string> names;
    for (const auto& [name, text] : histories) {
        if (name != "sweep.json") {
            names.push_back(name);
        }
    }
    // Four is the least that works: names[0], names[2] and the last must be three different files,
    // and names[1] must survive. With three names, names[2] would also be the last and its second
    // removal would fail. The whole grid makes 2 x 3 x 2 = 12 runs.
    ASSERT_GE(names.size(), 4u);
    for (const std::string& gone : {names[0], names[2], names.back()}) {
        ASSERT_TRUE(std::filesystem::remove(PathOf("runs/" + gone)));
    }
    // Cutting the summary in half means the comparison below can pass only if the resumed sweep
    // writes it anew.
    std::filesystem::resize_file(PathOf("s.csv"), summary.size() / 2);
    const auto kept = std::filesystem::path(PathOf("runs/" + names[1]));
    // A day back is far beyond any timestamp granularity, so rewriting this file would show even
    // if the new bytes were identical.
    const auto old = std::filesystem::last_write_time(kept) - std::chrono::hours(24);
    std::filesystem::last_write_time(kept, old);

    more.push_back("--resume");
    const test::CliResult resumed = Sweep(more);
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    EXPECT_EQ(Read("s.csv"), summary);
    EXPECT_EQ(Files("runs"), histories);
    EXPECT_EQ(std::filesystem::last_write_time(kept), old) << "a finished run ran again";
}

INSTANTIATE_TEST_SUITE_P(WholeAndShard, ResumeShard, ::testing::Values("", "1/2"));

// The temporaries a killed sweep left of its own histories go, in the form they
// have now and in the form earlier versions gave them; anything else stays.
TEST_F(ResumeFixture, ResumeRemovesTheTemporariesThatAKilledSweepLeft)
{
    // The first sweep is given --resume as well, so it also shows that resuming with no earlier
    // histories simply runs everything.
    const std::vector<std::string> out = {"--summary", PathOf("s.csv"), "--csv-dir", PathOf("runs"),
                                          "--resume"};
    ASSERT_EQ(Sweep(out).Status, 0);
    const std::map<std::string, std::string> histories = Files("runs");
    const std::string history = "pbowl-limit-20_cbowl-speed-2_rep-1.csv";
    ASSERT_EQ(histories.count(history), 1u);
    // Builds the present form of a temporary's prefix: the FNV-1a hash of the final file name as
    // 16 zero-padded hex digits, hence 17 chars with the terminator. It has to agree with the
    // program's own naming, or the stale files below would count as foreign.
    const auto prefixOf = [](const std::string& name) {
        test::Fnv1a hash;
        hash.Add(name);
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Value()));
        return ".pelloria-" + std::string(hex) + "-";
    };
    // Both stale names end in six characters, the earlier form after the full history name and a
    // dot, the present form after the hashed prefix.
    const std::vector<std::string> stale = {history + ".Ab12Cd", prefixOf(history) + "xY98zw"};
    // Each of these misses on one point: the first two belong to names that are not histories of
    // this sweep, the third has eight characters after the dot instead of six, and the last has
    // one after the prefix.
    const std::vector<std::string> foreign = {"notes.txt.Ab12Cd", prefixOf("other.csv") + "xY98zw",
                                              history + ".toolong1", prefixOf(history) + "x"};
    for (const std::string& name : stale) {
        std::ofstream(PathOf("runs/" + name)) << "step,pbowls,cbowls\n0,1,";
    }
    // A folder too, as a frames output leaves one.
    QDir(Dir.path()).mkpath(QString::fromStdString("runs/" + prefixOf(history) + "F0lder/x"));
    for (const std::string& name : foreign) {
        std::ofstream(PathOf("runs/" + name)) << "keep";
    }

    const test::CliResult resumed = Sweep(out);
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    QStringList expected;
    for (const auto& [name, text] : histories) {
        expected.append(QString::fromStdString(name));
    }
    for (const std::string& name : foreign) {
        expected.append(QString::fromStdString(name));
        EXPECT_EQ(Read("runs/" + name), "keep");
    }
    expected.sort();
    // Entries also lists hidden names and folders, so a leftover .pelloria- file or folder would
    // make the lists differ.
    QStringList left = Entries("runs");
    left.sort();
    EXPECT_EQ(left.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(ResumeFixture, AnotherSweepOrVersionInTheFolderIsRefused)
{
    const std::vector<std::string> out = {"--summary", PathOf("s.csv"), "--csv-dir",
                                          PathOf("runs")};
    ASSERT_EQ(Sweep(out).Status, 0);
    const std::string manifest = Read("runs/sweep.json");
    EXPECT_NE(manifest.find("\"version\": \"" PELLORIA_VERSION "\""), std::string::npos)
        << manifest;

    std::vector<std::string> other = Grid;
    // Index 7 is the value after --steps, so 400 becomes 500 and only that setting differs from
    // the manifest.
    other[7] = "500";
    for (const bool resume : {false, true}) {
        std::vector<std::string> more = out;
        if (resume) {
            more.push_back("--resume");
        }
        const test::CliResult refused = Sweep(more, other);
        EXPECT_EQ(refused.Status, 2);
        EXPECT_EQ(refused.Err, "pelloria-sim: --csv-dir: '" + PathOf("runs") +
                                   "' holds another sweep (steps 400 there, 500 here); use "
                                   "another directory\n");
    }
    EXPECT_EQ(Read("runs/sweep.json"), manifest);

    // Histories of another version are not taken as they are; running again is fine.
    std::string older = manifest;
    older.replace(older.find(PELLORIA_VERSION), std::string(PELLORIA_VERSION).size(), "0.9");
    // WriteOnly truncates, so no tail of the longer manifest remains, and the close flushes the
    // text before the program reads it.
    QFile file(QString::fromStdString(PathOf("runs/sweep.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(older.data(), static_cast<qint64>(older.size()));
    file.close();
    std::vector<std::string> resume = out;
    resume.push_back("--resume");
    const test::CliResult refused = Sweep(resume);
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "pelloria-sim: --resume: '" + PathOf("runs") +
                               "' was written by pelloria-sim 0.9, not " PELLORIA_VERSION
                               "; run the sweep again without --resume\n");
    EXPECT_EQ(Sweep(out).Status, 0);
    EXPECT_EQ(Read("runs/sweep.json"), manifest);

    // A version of two lines is no version this program writes.
    std::string broken = manifest;
    broken.replace(broken.find(PELLORIA_VERSION), std::string(PELLORIA_VERSION).size(), "0.9\n1");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(broken.data(), static_cast<qint64>(broken.size()));
    file.close();
    EXPECT_EQ(Sweep(resume).Err, "pelloria-sim: --csv-dir: '" + PathOf("runs/sweep.json") +
                                     "' is not a sweep manifest; use another directory\n");
}

RunConfig OfSteps(std::int64_t steps)
{
    RunConfig config;
    config.Steps = steps;
    return config;
}

// A history is what the writer makes of exactly the steps asked for, and a device
// is not read at all.
TEST(HistoryReader, TakesOnlyAWholeHistoryOfTheSteps)
{
    // Two steps mean three rows, 0 to 2, because the starting state is a row too. CBowls reach 0
    // at step 1 and are back at 1 in step 2, yet the first extinction stays 1.
    const std::string history = "step,pbowls,cbowls\n0,3,2\n1,4,0\n2,4,1\n";
    const std::optional<RunStatistics> read = HistoryReader::Parse(history, OfSteps(2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PBowls.Max, 4);
    EXPECT_EQ(read->CBowls.Min, 0);
    EXPECT_EQ(read->CBowls.FirstExtinctStep, 1);
    // In order: a row too many, a row too few, a last line without its newline, a skipped step, a
    // step count above the maximum, a negative count in either column, and a negative step count.
    for (const auto& [text, steps] : std::vector<std::pair<std::string, std::int64_t>>{
             {history, 1},
             {history, 3},
             {history + "3,4,1", 3},
             {"step,pbowls,cbowls\n0,3,2\n2,4,0\n", 1},
             {history, OptionValues::MAX_STEPS + 1},
             {"step,pbowls,cbowls\n0,3,2\n1,-4,0\n", 1},
             {"step,pbowls,cbowls\n0,3,-2\n1,4,0\n", 1},
             {history, -1}}) {
        EXPECT_FALSE(HistoryReader::Parse(text, OfSteps(steps)))
            << text << " of " << steps << " steps";
    }
    EXPECT_THROW(HistoryReader::Read("/dev/zero", OfSteps(2)), CliError);

    // A run that stops ends at the first step its condition holds at.
    RunConfig stopping = OfSteps(5);
    // Five steps are allowed, but CBowls are 0 at step 1, so a history ending there is whole and
    // reports 1 step.
    stopping.StopWhen = STOP_CBOWLS_EXTINCT;
    EXPECT_EQ(HistoryReader::Parse("step,pbowls,cbowls\n0,3,2\n1,4,0\n", stopping)->Steps, 1);
    EXPECT_FALSE(HistoryReader::Parse(history, stopping)) << "goes on past its stop";
    EXPECT_FALSE(HistoryReader::Parse("step,pbowls,cbowls\n0,3,2\n1,4,1\n", stopping))
        << "stops where its condition does not hold";
}

} // namespace

namespace {

// A sweep run without --resume into another version's folder, as the refusal
// advises, that stops before it has written every history (here: one shard of
// two) leaves no history of the old version for a later --resume to take.
TEST_F(ResumeFixture, ASweepThatClaimsAnotherVersionsFolderClearsItsHistories)
{
    const std::vector<std::string> out = {"--summary", PathOf("s.csv"), "--csv-dir",
                                          PathOf("runs")};
    ASSERT_EQ(Sweep(out).Status, 0);
    const std::string summary = Read("s.csv");
    std::string older = Read("runs/sweep.json");
    older.replace(older.find(PELLORIA_VERSION), std::string(PELLORIA_VERSION).size(), "0.9");
    // The old version's histories: whole, and with counts these runs do not give.
    const std::string made = "step,pbowls,cbowls\n";
    std::string history = made;
    // Rows 0 to 400 fit the grid's --steps 400, so the text is well formed for these runs and only
    // the manifest's version tells that it is old.
    for (int step = 0; step <= 400; ++step) {
        history += std::to_string(step) + ",7,7\n";
    }
    for (const auto& [name, text] : Files("runs")) {
        QFile file(QString::fromStdString(PathOf("runs/" + name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string& replaced = name == "sweep.json" ? older : history;
        file.write(replaced.data(), static_cast<qint64>(replaced.size()));
    }
    std::vector<std::string> shard = out;
    shard.insert(shard.end(), {"--shard", "0/2", "--summary", PathOf("part.csv")});
    // Drops the leading --summary and its path, leaving part.csv as the only summary, so the shard
    // does not write over s.csv.
    shard.erase(shard.begin(), shard.begin() + 2);
    ASSERT_EQ(Sweep(shard).Status, 0);
    std::vector<std::string> resume = out;
    resume.push_back("--resume");
    const test::CliResult resumed = Sweep(resume);
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    // Any 7,7 history taken over by the resume would change the statistics and so this summary.
    EXPECT_EQ(Read("s.csv"), summary);
    for (const auto& [name, text] : Files("runs")) {
        EXPECT_NE(text, history) << name;
    }
}

} // namespace
