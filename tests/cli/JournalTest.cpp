// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "Version.h"
#include "formats/SweepJournal.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// 12 runs, in this order of their histories' names.
const std::vector<std::string> Grid = {
    "--sweep", "pbowl-limit=20,60", "--sweep", "cbowl-speed=2,4,6", "--runs",
    "2",       "--steps",           "400",     "--clock-start",     "1700000000"};

// A name's index is its run's number, which is how the Damage table refers to runs. The first
// --sweep changes slowest and the replicate fastest: run 3 is limit 20, speed 4, replicate 1, and
// run 7 is limit 60, speed 2, replicate 1.
std::vector<std::string> HistoryNames()
{
    std::vector<std::string> names;
    for (const char* limit : {"20", "60"}) {
        for (const char* speed : {"2", "4", "6"}) {
            for (const char* replicate : {"0", "1"}) {
                names.push_back(std::string("pbowl-limit-") + limit + "_cbowl-speed-" + speed +
                                "_rep-" + replicate + ".csv");
            }
        }
    }
    return names;
}

// Takes its first list by value, so Grid and other shared lists stay as they are, and calls can be
// nested to add several groups of options.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class JournalTest : public CliFixture {
protected:
    // The grid's outputs in `folder`: its summary, its journal and its histories
    // thinned to every 10th step.
    std::vector<std::string> Outputs(const std::string& folder) const
    {
        // --jobs is left out so that callers can vary it. Two folders given the same grid differ
        // in their paths alone, which is what lets their files be compared byte for byte.
        return {"--summary",    PathOf(folder + "/s.csv"), "--journal",   PathOf(folder + "/j.csv"),
                "--csv-dir",    PathOf(folder + "/runs"),  "--csv-every", "10",
                "--no-progress"};
    }

    void Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test starts the program on it.
        std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << text;
    }
};

// The journal's lines, a run's last: the check is the CRC-32 that zlib's crc32()
// gives of the line before it (computed with Python's zlib).
TEST(SweepJournal, ALineEndsInTheCrc32OfWhatPrecedesIt)
{
    RunStatistics statistics;
    // The value without a number becomes an empty field, seen as ",," in the line expected below.
    statistics.PBowls = {20, 13, 20, 59796, 3001, std::nullopt};
    statistics.CBowls = {0, 0, 5, 975, 3001, 299};
    EXPECT_EQ(SweepJournal::Line(1, statistics),
              "1,20,13,20,59796,3001,,0,0,5,975,3001,299,b01ad56f\n");
}

// What a kill or a bad disk does to a journal, and to the histories beside it.
struct Damage {
    const char* Name;
    // The journal made of the reference's lines (two of header, then run 0, 1, ...);
    // none: the journal is gone.
    std::function<std::optional<std::string>(std::vector<std::string>)> Journal;
    // Both lists hold run numbers, used as indices into HistoryNames(): these files are deleted,
    // those of the next list are cut to half their size.
    std::vector<std::size_t> HistoriesGone;
    std::vector<std::size_t> HistoriesCut;
    // The runs that must run again; every other is taken from the journal.
    std::set<std::size_t> RunAgain;
};

// The lines must bring their own line ends, as nothing is put between them.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// For the cases that damage the histories and leave the journal whole.
std::optional<std::string> Intact(std::vector<std::string> lines)
{
    return Joined(lines);
}

// The check of a run's line, its last 9 bytes before the line end.
std::string CheckOf(const std::string& line)
{
    // The line must still have its newline. For one ending in ",b01ad56f\n" the last 9 bytes are
    // "b01ad56f\n", and the first 8 of those are the check.
    return line.substr(line.size() - 9, 8);
}

const Damage Damages[] = {
    {"journal gone",
     [](std::vector<std::string>) { return std::optional<std::string>(); },
     {},
     {},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"last line torn inside its check",
     [](std::vector<std::string> lines) {
         // Five bytes are the newline and the last four digits of the check, so "b01ad56f\n" would
         // be left as "b01a".
         const std::string text = Joined(lines);
         return std::optional(text.substr(0, text.size() - 5));
     },
     {},
     {},
     {11}},
    {"last line without its line end",
     [](std::vector<std::string> lines) {
         // The check is complete here, yet run 11 is still expected to run again: a line counts
         // only with its newline.
         const std::string text = Joined(lines);
         return std::optional(text.substr(0, text.size() - 1));
     },
     {},
     {},
     {11}},
    {"a digit changed",
     [](std::vector<std::string> lines) {
         // Changes the first digit after the run number in run 3's line. The line keeps its form
         // and its number, so the check alone can give it away. A 9 becomes 8 rather than 10,
         // which keeps the length the same.
         std::string& line = lines[2 + 3];
         char& digit = line[line.find(',') + 1];
         digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
         return std::optional(Joined(lines));
     },
     {},
     {},
     {3}},
    {"two checks swapped",
     [](std::vector<std::string> lines) {
         // Both checks are copied before either line is changed; otherwise the second replacement
         // would put back the check that line already had. Each line then carries a well-formed
         // check that belongs to the other.
         const std::string four = CheckOf(lines[2 + 4]);
         const std::string five = CheckOf(lines[2 + 5]);
         lines[2 + 4].replace(lines[2 + 4].size() - 9, 8, five);
         lines[2 + 5].replace(lines[2 + 5].size() - 9, 8, four);
         return std::optional(Joined(lines));
     },
     {},
     {},
     {4, 5}},
    {"lines that are no run's",
     [](std::vector<std::string> lines) {
         // Three lines between run 1 and run 2: plain words, an empty line, and one with the 14
         // fields of a run's line but the number 99, where the grid ends at 11. Nothing runs
         // again, so such lines are passed over and those after them still count.
         lines.insert(lines.begin() + 2 + 2, {"not,a,run\n", "\n", "99,1,1,1,1,1,,1,1,1,1,1,,0\n"});
         return std::optional(Joined(lines));
     },
     {},
     {},
     {}},
    {"runs out of order, one twice",
     [](std::vector<std::string> lines) {
         // After the reversal run 11 comes first, so index 2 + 6 is run 5, which is added a second
         // time. The order must not matter to a resume, and the finished journal must again hold
         // each run once and in order.
         std::reverse(lines.begin() + 2, lines.end());
         lines.push_back(lines[2 + 6]);
         return std::optional(Joined(lines));
     },
     {},
     {},
     {}},
    // A reader holds one line at a time, so it stops at one longer than a journal's.
    {"a line longer than any",
     [](std::vector<std::string> lines) {
         // Sits just before run 8. Unlike the short foreign lines above, it ends the reading, so
         // runs 8 to 11 are lost although their own lines are intact.
         lines.insert(lines.begin() + 2 + 8, std::string(5000, '7') + "\n");
         return std::optional(Joined(lines));
     },
     {},
     {},
     {8, 9, 10, 11}},
    {"a history gone", Intact, {2}, {}, {2}},
    {"a history cut short", Intact, {}, {7}, {7}},
};

// GoogleTest finds this by its name and argument types, and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Damage& c, std::ostream* out)
{
    *out << c.Name;
}

class JournalDamage : public JournalTest, public ::testing::WithParamInterface<Damage> {};

// Resumed from what is left, the sweep runs again exactly the runs it cannot take
// from the journal, with their histories, and ends with the bytes of a sweep never
// interrupted: summary, journal and histories.
TEST_P(JournalDamage, ResumesTheRunsItCannotTakeAndEndsTheSame)
{
    const Damage& c = GetParam();
    const std::vector<std::string> names = HistoryNames();
    // Made with 3 jobs and resumed below with 2, so equal bytes also show that the number of jobs
    // does not matter.
    ASSERT_EQ(Run(With(Grid, With(Outputs("ref"), {"--jobs", "3"}))).Status, 0);
    const std::string summary = Read("ref/s.csv");
    const std::string journal = Read("ref/j.csv");
    // The cases index the lines by 2 + run without checking, so the journal must have its 14 lines
    // before they are used.
    ASSERT_EQ(Lines(journal).size(), 2 + names.size());

    std::filesystem::copy(PathOf("ref"), PathOf("case"), std::filesystem::copy_options::recursive);
    // Removed so that the summary compared at the end can only come from the resumed sweep.
    std::filesystem::remove(PathOf("case/s.csv"));
    std::vector<std::string> lines;
    // Lines() gives the lines without their ends, which the cases need in order to cut and join
    // them.
    for (const std::string& line : Lines(journal)) {
        lines.push_back(line + "\n");
    }
    if (const std::optional<std::string> damaged = c.Journal(lines)) {
        Write("case/j.csv", *damaged);
    } else {
        std::filesystem::remove(PathOf("case/j.csv"));
    }
    for (const std::size_t run : c.HistoriesGone) {
        std::filesystem::remove(PathOf("case/runs/" + names[run]));
    }
    for (const std::size_t run : c.HistoriesCut) {
        const std::string path = PathOf("case/runs/" + names[run]);
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }
    // Histories that are left get a time one day back. A run that runs again writes its history
    // anew and so changes that time, which marks it even if the whole test takes less than one
    // tick of the file system's clock.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::string& name : names) {
        const std::string path = PathOf("case/runs/" + name);
        if (std::filesystem::exists(path)) {
            std::filesystem::last_write_time(path, old);
        }
    }

    const test::CliResult resumed =
        Run(With(Grid, With(Outputs("case"), {"--jobs", "2", "--resume"})));
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    EXPECT_EQ(Read("case/s.csv"), summary);
    EXPECT_EQ(Read("case/j.csv"), journal);
    std::set<std::size_t> ranAgain;
    for (std::size_t run = 0; run < names.size(); ++run) {
        const std::string path = PathOf("case/runs/" + names[run]);
        EXPECT_EQ(Read("case/runs/" + names[run]), Read("ref/runs/" + names[run])) << names[run];
        // The bytes are equal either way, so the time is what tells a history that was kept from
        // one written again.
        if (std::filesystem::last_write_time(path) != old) {
            ranAgain.insert(run);
        }
    }
    EXPECT_EQ(ranAgain, c.RunAgain);
    EXPECT_EQ(Entries("case").join(' ').toStdString(), "j.csv runs s.csv");
}

INSTANTIATE_TEST_SUITE_P(Table, JournalDamage, ::testing::ValuesIn(Damages));

// A shard resumes from its journal alone, with no history anywhere, and any
// --jobs ends with the same journal.
TEST_F(JournalTest, AShardResumesFromItsJournalAlone)
{
    const std::vector<std::string> shard =
        With(Grid, {"--shard", "1/3", "--summary", PathOf("p.csv"), "--journal", PathOf("j.csv")});
    ASSERT_EQ(Run(With(shard, {"--jobs", "1"})).Status, 0);
    const std::string part = Read("p.csv");
    const std::string journal = Read("j.csv");
    // Two header lines and the shard's share of the runs, 12 / 3 = 4.
    EXPECT_EQ(Lines(journal).size(), 2u + 4u);
    EXPECT_EQ(journal.rfind(std::string(SweepJournal::MARK) + " fingerprint=", 0), 0u);
    EXPECT_NE(Lines(journal)[0].find(" shard=1/3 runs=12 version=" PELLORIA_VERSION),
              std::string::npos)
        << journal;
    std::filesystem::remove(PathOf("p.csv"));
    // Takes the last line's newline, its 8-digit check and 11 bytes before them, so the journal
    // can no longer vouch for that run.
    Write("j.csv", journal.substr(0, journal.size() - 20));
    ASSERT_EQ(Run(With(shard, {"--jobs", "3", "--resume"})).Status, 0);
    EXPECT_EQ(Read("p.csv"), part);
    EXPECT_EQ(Read("j.csv"), journal);
    EXPECT_EQ(Entries().join(' ').toStdString(), "j.csv p.csv");
}

// A journal that is not this command's is refused with one line before anything
// is made, and left as it was; without --resume it is replaced.
TEST_F(JournalTest, AnotherCommandsJournalIsRefused)
{
    const std::vector<std::string> out = {"--summary", PathOf("s.csv"), "--journal",
                                          PathOf("j.csv")};
    ASSERT_EQ(Run(With(Grid, out)).Status, 0);
    const std::string journal = Read("j.csv");
    // Removed so that the listing in each case below shows whether the refused command wrote a
    // summary.
    std::filesystem::remove(PathOf("s.csv"));
    std::vector<std::string> longer = Grid;
    // Index 7 is the value of --steps in Grid; keep the two in step when Grid changes.
    longer[7] = "500";
    // This sweep is really run, because its journal o.j is where the refusal's "here" fingerprint
    // is taken from.
    ASSERT_EQ(Run(With(longer, {"--summary", PathOf("o.csv"), "--journal", PathOf("o.j")})).Status,
              0);
    const auto fingerprintOf = [](const std::string& text) {
        // 12 is the length of "fingerprint="; the value ends at the next space.
        const std::size_t at = text.find("fingerprint=") + 12;
        return text.substr(at, text.find(' ', at) - at);
    };
    const std::string path = PathOf("j.csv");
    const std::string again = "; give another file, or leave out --resume to start it again\n";
    std::string otherVersion = journal;
    otherVersion.replace(otherVersion.find("version=") + 8, std::string(PELLORIA_VERSION).size(),
                         "0.9");
    std::string otherColumns = journal;
    // The first "crc32" is in the line of column names. The replacement is as long as the word,
    // and the first line, with its fingerprint and version, stays valid, so the refusal must come
    // from the second line.
    otherColumns.replace(otherColumns.find("crc32"), 5, "check");
    // A sweep started without --shard is recorded as shard 0/1, which is why the second case names
    // that shard.
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::string Journal;
        std::string Err;
    } cases[] = {
        {"another sweep's", longer, journal,
         "pelloria-sim: --journal: '" + path + "' is the journal of another sweep (fingerprint " +
             fingerprintOf(journal) + " there, " + fingerprintOf(Read("o.j")) + " here)" + again},
        {"another shard's", With(Grid, {"--shard", "1/2"}), journal,
         "pelloria-sim: --journal: '" + path + "' is the journal of shard 0/1, not 1/2" + again},
        {"another version's", Grid, otherVersion,
         "pelloria-sim: --resume: '" + path + "' was written by pelloria-sim 0.9, not " +
             PELLORIA_VERSION "; run the sweep again without --resume\n"},
        {"a history", Grid, "step,pbowls,cbowls\n0,20,5\n",
         "pelloria-sim: --journal: '" + path + "' is not a sweep journal" + again},
        {"an empty file", Grid, "",
         "pelloria-sim: --journal: '" + path + "' is not a sweep journal" + again},
        {"other columns", Grid, otherColumns,
         "pelloria-sim: --journal: '" + path +
             "' is not a sweep journal; its second line is not the journal's columns\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Write("j.csv", c.Journal);
        // The --csv-dir folder does not exist yet. As the listing below has no "made" in it, the
        // refusal has to come before any folder is created.
        const test::CliResult refused =
            Run(With(c.Args, With(out, {"--resume", "--csv-dir", PathOf("made/runs")})));
        EXPECT_EQ(refused.Status, 2);
        EXPECT_EQ(refused.Err, c.Err);
        EXPECT_EQ(Read("j.csv"), c.Journal);
        EXPECT_EQ(Entries().join(' ').toStdString(), "j.csv o.csv o.j");
    }
    // j.csv still holds the last case's text, and without --resume the program must overwrite it
    // instead of refusing it.
    ASSERT_EQ(Run(With(Grid, out)).Status, 0);
    EXPECT_EQ(Read("j.csv"), journal);
}

// Every signal that ends the program, caught or not, in the middle of the runs:
// the runs finished are kept, and --resume ends with the bytes of a sweep never
// interrupted.
class JournalInterrupt : public JournalTest, public ::testing::WithParamInterface<int> {};

TEST_P(JournalInterrupt, ResumesToTheBytesOfASweepNeverInterrupted)
{
    const int signal = GetParam();
    // Eight runs, long enough that the signal arrives while some are unfinished. The file names
    // are relative because the message for SIGINT quotes them as given.
    const std::vector<std::string> sweep = {"--sweep",       "pbowl-limit=20,60,100,140",
                                            "--runs",        "2",
                                            "--steps",       "1000000",
                                            "--clock-start", "1",
                                            "--jobs",        "2",
                                            "--summary",     "s.csv",
                                            "--journal",     "j.csv",
                                            "--no-progress"};
    ASSERT_TRUE(QDir(Dir.path()).mkpath("ref"));
    ASSERT_TRUE(QDir(Dir.path()).mkpath("cut"));
    std::vector<std::string> reference = sweep;
    // Indices 11 and 13 are the values of --summary and --journal in the list above, here and
    // again for the resume; an option added before them would shift both.
    reference[11] = PathOf("ref/s.csv");
    reference[13] = PathOf("ref/j.csv");
    ASSERT_EQ(Run(reference).Status, 0);
    const std::string journal = Read("ref/j.csv");

    std::vector<std::string> args = {PELLORIA_SIM_PATH};
    args.insert(args.end(), sweep.begin(), sweep.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change between here and the exec.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Built before the fork, so that the child needs no memory allocation between fork and exec.
    const std::string folder = PathOf("cut");
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As from a terminal: the signal at its default, none blocked.
        struct sigaction initial {};
        // An ignored signal and a blocked one both stay so across exec, so the child could
        // otherwise inherit a SIGINT that never reaches it. For SIGKILL the sigaction call fails,
        // which does not matter, as its action cannot be changed.
        initial.sa_handler = SIG_DFL;
        ::sigaction(signal, &initial, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        // If the folder or the program cannot be entered, the child leaves through _exit with 127,
        // so it never goes on running the test as a second copy.
        if (::chdir(folder.c_str()) == 0) {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    ::close(errPipe[1]);
    // Two runs done of eight.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The journal's two header lines and two runs. The deadline keeps a program that writes
    // nothing from blocking the test; the line count checked after the signal then fails.
    while (Lines(Read("cut/j.csv")).size() < 2 + 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    // The error text is read only after the child has ended. That works because it is a short
    // message, which fits in the pipe's buffer; a child that filled the pipe would block and never
    // be reaped.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string err;
    char buffer[512];
    // The read returns 0 once no write end is open: the parent closed its own after the fork, and
    // the child's went with the child.
    for (ssize_t got; (got = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errPipe[0]);
    const std::vector<std::string> left = Lines(Read("cut/j.csv"));
    ASSERT_GE(left.size(), 2u + 2u);
    // With every run already in the journal the signal would have interrupted nothing, and the
    // resume below would prove nothing.
    ASSERT_LT(left.size(), Lines(journal).size()) << "the sweep ended before the signal";
    if (signal == SIGINT) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(err, "pelloria-sim: interrupted; the summary was not written, and the runs "
                       "finished in 'j.csv' are kept for --resume\n");
        // Caught, it never ends the program inside a line.
        for (const std::string& line : left) {
            // Looks for the line anywhere in the reference, so the order of the runs is not tested
            // here. The added newline makes a line torn at its end fail to match.
            EXPECT_NE(journal.find(line + "\n"), std::string::npos) << line;
        }
        EXPECT_EQ(Entries("cut").join(' ').toStdString(), "j.csv");
    } else {
        // SIGKILL cannot be caught, so it may strike inside a line. The lines left are therefore
        // not compared here; the resume has to cope with them.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }

    std::vector<std::string> resume = sweep;
    // Run() is given full paths, while the interrupted program used relative ones from inside
    // "cut". The resume is accepted all the same, so the paths are no part of what identifies a
    // sweep.
    resume[11] = PathOf("cut/s.csv");
    resume[13] = PathOf("cut/j.csv");
    resume.push_back("--resume");
    const test::CliResult resumed = Run(resume);
    ASSERT_EQ(resumed.Status, 0) << resumed.Err;
    EXPECT_EQ(Read("cut/s.csv"), Read("ref/s.csv"));
    EXPECT_EQ(Read("cut/j.csv"), journal);
}

INSTANTIATE_TEST_SUITE_P(Signals, JournalInterrupt, ::testing::Values(SIGINT, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names the two tests INT and KILL. sigabbrev_np is a GNU extension
                             // and returns null for a number that is no signal, so the list above
                             // must hold valid signals.
                             return std::string(sigabbrev_np(info.param));
                         });

} // namespace
