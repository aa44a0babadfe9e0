// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "base/CliError.h"
#include "design/ShardSelection.h"

#include <QFile>

#include <algorithm>
#include <map>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// 2 x 3 values x 2 replicates: 12 runs.
const std::vector<std::string> Sweep = {
    "--sweep", "pbowl-limit=20,60", "--sweep", "cbowl-speed=2,4,6", "--runs",
    "2",       "--steps",           "300",     "--clock-start",     "1700000000"};

// Takes args by value, so appending leaves the caller's list, such as the shared Sweep, unchanged.
// The extra options come after the ones already there.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class ShardFixture : public CliFixture {
protected:
    // Runs the sweep and returns what it wrote to `--summary name`.
    std::string Summary(const std::string& name, const std::vector<std::string>& more)
    {
        // Inner With joins the summary path to the caller's options, and the outer one puts both
        // after the sweep. The status is checked with EXPECT because ASSERT returns without a
        // value and so cannot be used in a function that returns one.
        const test::CliResult result = Run(With(Sweep, With({"--summary", PathOf(name)}, more)));
        EXPECT_EQ(result.Status, 0) << result.Err;
        return Read(name);
    }
};

// The parameter is N, the number of shards the 12 runs are split into.
class ShardCounts : public ShardFixture, public ::testing::WithParamInterface<int> {};

// Every run lands in exactly one shard, shard K holds the runs i mod N = K, and the
// merge restores the unsharded summary whatever --jobs each shard used.
TEST_P(ShardCounts, EveryRunInOneShardAndTheMergeIsTheWholeSummary)
{
    const int count = GetParam();
    const std::string whole = Summary("whole.csv", {"--jobs", "2"});

    std::vector<std::string> merge = {"--merge", "--summary", PathOf("merged.csv")};
    // Maps each run number to the shard that wrote it, so a run seen in two shards or in none
    // shows up.
    std::map<int, int> shardOfRun;
    for (int k = 0; k < count; ++k) {
        const std::string name = "part" + std::to_string(k) + ".csv";
        const std::string shard = std::to_string(k) + "/" + std::to_string(count);
        // Even shards run with one job and odd shards with two, so the merge gets parts written
        // under different --jobs values.
        const std::vector<std::string> rows =
            Lines(Summary(name, {"--shard", shard, "--jobs", std::to_string(1 + k % 2)}));
        // The marker line, the header and at least one run: no shard is empty, since N never
        // exceeds 12 here.
        ASSERT_GE(rows.size(), 3u);
        EXPECT_EQ(rows[0].rfind("#pelloria-sweep-part fingerprint=", 0), 0u) << rows[0];
        // The runs field counts the whole sweep, not this part, so it is 12 in each shard.
        EXPECT_NE(rows[0].find(" shard=" + shard + " runs=12"), std::string::npos) << rows[0];
        // A part has the whole summary's header with a run column in front; the merge needs that
        // column to restore the order and drops it from its output.
        EXPECT_EQ(rows[1], "run," + Lines(whole)[0]);
        for (std::size_t r = 2; r < rows.size(); ++r) {
            // stoi stops at the first comma, so this reads just the leading run column. With N =
            // 5, for example, shard 2 must hold runs 2 and 7.
            const int run = std::stoi(rows[r]);
            EXPECT_EQ(run % count, k) << rows[r];
            EXPECT_TRUE(shardOfRun.emplace(run, k).second) << "run " << run << " twice";
        }
        merge.push_back(PathOf(name));
    }
    // With no run seen twice, 12 entries mean that the shards together wrote 12 different runs.
    EXPECT_EQ(shardOfRun.size(), 12u);

    // The parts in reverse order: the merge orders by run, not by part.
    std::reverse(merge.begin() + 3, merge.end());
    const test::CliResult merged = Run(merge);
    ASSERT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Err, "");
    EXPECT_EQ(Read("merged.csv"), whole);
}

// One shard, an uneven split (12 = 3 + 3 + 2 + 2 + 2) and one run per shard.
INSTANTIATE_TEST_SUITE_P(Counts, ShardCounts, ::testing::Values(1, 5, 12));

// One refused merge: Parts are names of files the test creates, and Message is the text expected
// after the --merge prefix, with "@/" standing for the test directory.
struct MergeCase {
    const char* Name;
    std::vector<std::string> Parts;
    std::string Message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* out)
{
    *out << c.Name;
}

class MergeRefusal : public ShardFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeRefusal, ExitsWithTwoAndWritesNothing)
{
    Summary("a0.csv", {"--shard", "0/2"});
    Summary("a1.csv", {"--shard", "1/2"});
    Summary("whole.csv", {});
    // The same grid with other steps: another sweep.
    std::vector<std::string> foreign = Sweep;
    // Element 7 of Sweep is the value after --steps, so reordering that list means changing this
    // index. The grid and the header stay as they were and only the fingerprint tells the parts
    // apart.
    foreign[7] = "301";
    ASSERT_EQ(Run(With(foreign, {"--shard", "1/2", "--summary", PathOf("b1.csv")})).Status, 0);
    // A device that never ends, a part whose line never ends, one that claims more
    // runs than a sweep has, and one with a number no summary can hold.
    ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(PathOf("endless.csv"))));
    const std::string a1 = Read("a1.csv");
    // The marker line and the header with their newlines: the inner find gives the end of the
    // first line, the outer one the end of the second.
    const std::string head = a1.substr(0, a1.find('\n', a1.find('\n') + 1) + 1);
    // The first run row, including its newline.
    const std::string row = a1.substr(head.size(), a1.find('\n', head.size()) + 1 - head.size());
    const std::string cell = row.substr(0, row.size() - 1) + "123456789012345678901\n";
    for (const auto& [name, text] : std::map<std::string, std::string>{
             {"long-line.csv", head + std::string(5000, '7')},
             {"huge.csv",
              "#pelloria-sweep-part fingerprint=0 shard=0/1 runs=1000001\nrun,replicate\n"},
             {"long-cell.csv", head + row + cell},
             {"runs.csv", std::string(a1).replace(a1.find(" runs=12"), 8, " runs=13")},
             {"header.csv", std::string(a1).replace(a1.find(",replicate,"), 11, ",replicates,")}}) {
        // The file closes when it goes out of scope at the end of each pass, so its text is
        // written out before the merge reads it.
        QFile file(QString::fromStdString(PathOf(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    std::vector<std::string> args = {"--merge", "--summary", PathOf("out.csv")};
    for (const std::string& part : GetParam().Parts) {
        args.push_back(PathOf(part));
    }
    const test::CliResult result = Run(args);
    EXPECT_EQ(result.Status, 2);
    std::string expected = "pelloria-sim: --merge: " + GetParam().Message + "\n";
    // Puts the real directory in place of each "@/": PathOf("x") without its last character is the
    // directory with its trailing slash.
    for (std::size_t at = expected.find("@/"); at != std::string::npos;
         at = expected.find("@/", at)) {
        expected.replace(at, 2, PathOf("x").substr(0, PathOf("x").size() - 1));
    }
    // A foreign part's message goes on with both fingerprints.
    EXPECT_EQ(result.Err.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1));
    // The comparison above covers just the start of the message, so this also makes sure that
    // nothing follows on a second line.
    EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("out.csv"))));
}

// Shard 1/2 holds the odd runs, so a1.csv alone lacks 6 of 12, beginning with run 0, and giving it
// twice repeats run 1 first.
const MergeCase MergeCases[] = {
    {"Foreign",
     {"a0.csv", "b1.csv"},
     "'@/b1.csv' is from another sweep than '@/a0.csv' (fingerprint "},
    // The same fingerprint, and another number of runs or another header.
    {"OtherRuns",
     {"a0.csv", "runs.csv"},
     "'@/runs.csv' is from another sweep than '@/a0.csv' (runs=13, not 12)"},
    {"OtherHeader",
     {"a0.csv", "header.csv"},
     "'@/header.csv' is from another sweep than '@/a0.csv' (header "
     "'run,pbowl-limit,cbowl-speed,replicates,clock_start,"},
    {"Missing",
     {"a1.csv"},
     "6 of the sweep's 12 runs are missing (the first is run 0); is a part missing or "
     "unfinished?"},
    {"Duplicate",
     {"a0.csv", "a1.csv", "a1.csv"},
     "run 1 appears twice (in '@/a1.csv' and '@/a1.csv')"},
    {"NotAPart",
     {"a0.csv", "whole.csv"},
     "'@/whole.csv' is not a part of a sharded sweep (its first line is not "
     "#pelloria-sweep-part); parts are the --summary files of runs with --shard"},
    {"Unreadable", {"a0.csv", "gone.csv"}, "cannot read '@/gone.csv': No such file or directory"},
    {"Device", {"endless.csv"}, "cannot read '@/endless.csv': not a regular file"},
    {"LongLine",
     {"a0.csv", "long-line.csv"},
     "'@/long-line.csv' is not a part of a sharded sweep (a line is longer than 4096 bytes); "
     "parts are the --summary files of runs with --shard"},
    {"LongCell", {"long-cell.csv"}, "'@/long-cell.csv' line 4 is not a row of this sweep"},
    {"TooManyRuns",
     {"huge.csv"},
     "'@/huge.csv' is not a part of a sharded sweep (runs=1000001 is more than a sweep has); "
     "parts are the --summary files of runs with --shard"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Table, MergeRefusal, ::testing::ValuesIn(MergeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Writing the summary over a part, by its name or through a link, would destroy
// the input being read.
TEST_F(ShardFixture, TheSummaryMayNotBeOneOfThePartsItMerges)
{
    const std::string a0 = Summary("a0.csv", {"--shard", "0/2"});
    const std::string a1 = Summary("a1.csv", {"--shard", "1/2"});
    ASSERT_TRUE(QFile::link(Dir.filePath("a1.csv"), Dir.filePath("link.csv")));
    // Pairs the --summary name with the part it really is: link.csv leads to a1.csv, and the
    // message must name both.
    for (const auto& [summary, part] :
         std::map<std::string, std::string>{{"a0.csv", "a0.csv"}, {"link.csv", "a1.csv"}}) {
        const test::CliResult result = Run({"--merge", "--summary", PathOf(summary),
                                            PathOf("a0.csv"), PathOf("a0.csv"), PathOf("a1.csv")});
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, "pelloria-sim: --summary '" + PathOf(summary) + "' is '" +
                                  PathOf(part) +
                                  "', which --merge reads; an output cannot be an input\n");
        EXPECT_EQ(Read("a0.csv"), a0);
        EXPECT_EQ(Read("a1.csv"), a1);
        // The refusal leaves no extra file behind, and the link is still there.
        EXPECT_EQ(Entries(), (QStringList{"a0.csv", "a1.csv", "link.csv"}));
    }
}

struct SlurmCase {
    std::map<std::string, std::string> Environment;
    std::string Shard; // "K/N", or the start of the error
};

TEST(ShardSelection, AutoTakesTheShardFromTheSlurmArray)
{
    // The shard is the task ID less the array's minimum: task 7 of an array from 5 gives 7 - 5 =
    // 2, so "2/3". In the last case task 12 of 13 fits its array, but 13 shards are more than the
    // 12 runs.
    const SlurmCase cases[] = {
        {{{"SLURM_ARRAY_TASK_ID", "2"},
          {"SLURM_ARRAY_TASK_MIN", "0"},
          {"SLURM_ARRAY_TASK_COUNT", "4"}},
         "2/4"},
        {{{"SLURM_ARRAY_TASK_ID", "7"},
          {"SLURM_ARRAY_TASK_MIN", "5"},
          {"SLURM_ARRAY_TASK_COUNT", "3"}},
         "2/3"},
        {{}, "--shard auto: SLURM_ARRAY_TASK_ID is not set"},
        {{{"SLURM_ARRAY_TASK_ID", "4"},
          {"SLURM_ARRAY_TASK_MIN", "0"},
          {"SLURM_ARRAY_TASK_COUNT", "4"}},
         "--shard auto: task 4 of an array from 0 with 4 tasks is not shard 0 to N-1"},
        {{{"SLURM_ARRAY_TASK_ID", "x"},
          {"SLURM_ARRAY_TASK_MIN", "0"},
          {"SLURM_ARRAY_TASK_COUNT", "4"}},
         "--shard auto: SLURM_ARRAY_TASK_ID='x' is not a whole number"},
        {{{"SLURM_ARRAY_TASK_ID", "12"},
          {"SLURM_ARRAY_TASK_MIN", "0"},
          {"SLURM_ARRAY_TASK_COUNT", "13"}},
         "--shard: N = 13 is not from 1 to the sweep's 12 runs"},
    };
    for (const SlurmCase& c : cases) {
        // Stands in for getenv, with nullptr for a variable that is not set. The returned pointer
        // stays valid because the case's map outlives the call.
        const auto environment = [&c](const char* name) -> const char* {
            const auto it = c.Environment.find(name);
            return it == c.Environment.end() ? nullptr : it->second.c_str();
        };
        // Both outcomes are compared with the same field, so a shard where an error is expected
        // fails the test, and so does an error where a shard is expected.
        try {
            const ShardSelection shard = ShardSelection::FromSlurm(environment, 12);
            EXPECT_EQ(std::to_string(shard.Index()) + "/" + std::to_string(shard.Count()), c.Shard);
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.Shard.size()), c.Shard);
        }
    }
}

} // namespace
