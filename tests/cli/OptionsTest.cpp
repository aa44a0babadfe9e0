// SPDX-License-Identifier: MIT
#include "AcceptedValue.h"
#include "CliFixture.h"
#include "base/CliError.h"
#include "cli/OptionParser.h"
#include "options/ExitStatus.h"
#include "options/OptionTable.h"
#include "options/OptionValues.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// "@/" in an argument or a message stands for the test's own directory.
std::string InDir(const std::string& text, const std::string& dir)
{
    std::string result = text;
    // Each search goes on from at, and npos ends the loop, so a text without "@/" comes back
    // unchanged.
    for (std::size_t at = result.find("@/"); at != std::string::npos; at = result.find("@/", at)) {
        result.replace(at, 2, dir + "/");
        // Steps over what was just put in. With the directory /tmp/a, "@/s.csv" becomes
        // "/tmp/a/s.csv" and at moves from 0 to 7, the s of the name. Searching the inserted text
        // again would never end if the directory's own path held "@/".
        at += dir.size() + 1;
    }
    return result;
}

// A command line that has to be refused and the one line it has to print. Both may hold "@/",
// which the test replaces just before the run, because the directory is not known when the table
// is built.
struct BadCase {
    std::vector<std::string> Args;
    // Given without "pelloria-sim: " in front, which the test adds to every case.
    std::string Message;
    // For messages that end in the system's reason, only this much is compared.
    bool PrefixOnly = false;
};

// Names each case by its arguments in test listings.
void PrintTo(const BadCase& c, std::ostream* out)
{
    // The space is chosen by the argument's address and not its text, so a case that repeats its
    // first argument, such as --no-progress twice, is still printed with a space between them.
    for (const std::string& arg : c.Args) {
        *out << (&arg == &c.Args.front() ? "" : " ") << arg;
    }
}

// The list that ends the messages about unknown settings, in the order the program prints it. It
// has to stand above BadCases: constants of one file are set up from top to bottom, and the table
// copies this text while it is built.
const std::string Settings = "step-interval, pbowl-speed, cbowl-speed, pbowl-initial-count, "
                             "cbowl-initial-count, cbowl-initial-life, cbowl-gain, "
                             "cbowl-breed-life, pbowl-breed-speed, pbowl-limit";

// Each row is refused for the reason its message gives, so a row that breaks several rules also
// pins which is checked first. The rows about size pass the limit of 1,000,000 runs: the grid has
// 5001 * 5001 = 25,010,001, lhs 1,000,000 * 2, sobol 262,144 * 4 = 1,048,576, morris 333,334 * 3 =
// 1,000,002, and sobol with --second-order 131,072 * 8 = 1,048,576. A row that ends in true leaves
// the system's reason open.
const BadCase BadCases[] = {
    {{"--frob"}, "unknown option '--frob' (see --help)"},
    {{"-x"}, "unexpected argument '-x' (see --help)"},
    {{"stray"}, "unexpected argument 'stray' (see --help)"},
    {{"--steps"}, "--steps needs a value (see --help)"},
    {{"--steps", "--csv", "x"}, "--steps needs a value (see --help)"},
    {{"--steps", "abc"},
     "--steps: 'abc' is not a number; it accepts a whole number from 0 to 2147483647"},
    {{"--steps=12x"},
     "--steps: '12x' is not a number; it accepts a whole number from 0 to 2147483647"},
    {{"--steps", "+5"},
     "--steps: '+5' is not a number; it accepts a whole number from 0 to 2147483647"},
    {{"--steps", "-1"},
     "--steps: '-1' is out of range; it accepts a whole number from 0 to 2147483647"},
    {{"--steps", "2147483648"},
     "--steps: '2147483648' is out of range; it accepts a whole number from 0 to 2147483647"},
    {{"--steps", "99999999999999999999999"},
     "--steps: '99999999999999999999999' is out of range; it accepts a whole number from 0 to "
     "2147483647"},
    {{"--steps", "1", "--steps", "2"}, "--steps: given more than once"},
    {{"--clock-start", "-5"},
     "--clock-start: '-5' is out of range; it accepts a whole number from 0 to "
     "4611686018427387903"},
    {{"--frame", "huge"}, "--frame: 'huge' is not an arena size; it accepts small, mid or large"},
    {{"--frame", "MID"}, "--frame: 'MID' is not an arena size; it accepts small, mid or large"},
    {{"--set", "speed"}, "--set: 'speed' is not NAME=VALUE; the settings are " + Settings},
    {{"--set", "speed=3"}, "--set: unknown setting 'speed'; the settings are " + Settings},
    {{"--set", "pbowl-speed=0"},
     "--set pbowl-speed: '0' is out of range; it accepts a whole number from 1 to 20"},
    {{"--set", "pbowl-limit=513"},
     "--set pbowl-limit: '513' is out of range; it accepts a whole number from 0 to 512"},
    {{"--set", "cbowl-initial-count=128"},
     "--set cbowl-initial-count: '128' is out of range; it accepts a whole number from 0 to 127"},
    {{"--set", "cbowl-gain=ten"},
     "--set cbowl-gain: 'ten' is not a number; it accepts a whole number from 0 to 5000"},
    {{"--set", "step-interval=15"},
     "--set step-interval: '15' is not a multiple of 10; it accepts a multiple of 10 from 10 to "
     "200 (milliseconds)"},
    {{"--set", "step-interval=0"},
     "--set step-interval: '0' is out of range; it accepts a multiple of 10 from 10 to 200 "
     "(milliseconds)"},
    {{"--set", "pbowl-speed=2", "--set", "pbowl-speed=3"},
     "--set pbowl-speed: given more than once"},
    // The runner takes each setting by one spelling alone, so no other can repeat it.
    {{"--set", "pbowl-speed=2", "--set", "pbowl_speed=3"},
     "--set: unknown setting 'pbowl_speed'; the settings are " + Settings},
    {{"--set", "PBOWL-SPEED=3"},
     "--set: unknown setting 'PBOWL-SPEED'; the settings are " + Settings},
    {{"--progress", "--no-progress"}, "--progress and --no-progress: given more than once"},
    {{"--progress=yes"}, "--progress takes no value"},
    {{"--no-progress", "--no-progress"}, "--progress and --no-progress: given more than once"},
    {{"--merge=a.csv"}, "--merge takes no value"},
    {{"--csv", ""}, "--csv: needs a file name"},
    {{"--state", "-"}, "--state: '-' (standard output) is accepted only by --csv"},
    {{"--runs", "2"}, "--runs needs --sweep, --design, --find or --calibrate"},
    {{"--summary", "@/s.csv"}, "--summary needs --sweep, --design, --merge or --find"},
    {{"--sweep", "pbowl-limit"},
     "--sweep: 'pbowl-limit' is not NAME=FROM:TO:STEP or NAME=V1,V2,..."},
    {{"--sweep", "limit=1,2"}, "--sweep: unknown setting 'limit'; the settings are " + Settings},
    {{"--sweep", "pbowl-limit=10:20"}, "--sweep pbowl-limit: '10:20' is not FROM:TO:STEP"},
    {{"--sweep", "pbowl-limit=20:10:5"}, "--sweep pbowl-limit: FROM 20 is greater than TO 10"},
    {{"--sweep", "pbowl-limit=10:20:0"},
     "--sweep pbowl-limit STEP: '0' is out of range; it accepts a whole number from 1 to 512"},
    {{"--sweep", "pbowl-limit=10,600"},
     "--sweep pbowl-limit: '600' is out of range; it accepts a whole number from 0 to 512"},
    {{"--sweep", "pbowl-limit=10,,20"},
     "--sweep pbowl-limit: '' is not a number; it accepts a whole number from 0 to 512"},
    {{"--sweep", "step-interval=10:50:15"},
     "--sweep step-interval: '10:50:15' gives 25, which is not a multiple of 10; it accepts a "
     "multiple of 10 from 10 to 200 (milliseconds)"},
    {{"--sweep", "pbowl-limit=20,20,40", "--summary", "@/s.csv"},
     "--sweep pbowl-limit: '20,20,40' gives 20 more than once; each value runs once"},
    {{"--sweep", "pbowl-limit=5,05", "--summary", "@/s.csv"},
     "--sweep pbowl-limit: '5,05' gives 5 more than once; each value runs once"},
    {{"--steps", "1\n2"},
     "--steps: '1\\n2' is not a number; it accepts a whole number from 0 to 2147483647"},
    {{"--frame", "\x1b[2Jmid\r"},
     "--frame: '\\x1b[2Jmid\\r' is not an arena size; it accepts small, mid or large"},
    {{"--sweep", "pbowl-limit=1", "--sweep", "pbowl-limit=2", "--summary", "@/s.csv"},
     "--sweep pbowl-limit: given more than once"},
    {{"--sweep", "pbowl-limit=10,20"}, "--sweep needs --summary FILE"},
    {{"--sweep", "pbowl-limit=10", "--summary", "@/s.csv", "--csv", "@/h.csv"},
     "--csv, --state and --png describe a single run and cannot be used with --sweep; use "
     "--csv-dir DIR for each run's history"},
    {{"--sweep", "pbowl-limit=10", "--set", "pbowl-limit=3", "--summary", "@/s.csv"},
     "--sweep pbowl-limit: also given by --set"},
    {{"--sweep", "pbowl-limit=10", "--summary", "@/s.csv", "--runs", "0"},
     "--runs: '0' is out of range; it accepts a whole number from 1 to 1000000"},
    {{"--sweep", "pbowl-limit=10", "--summary", "@/s.csv", "--jobs", "0"},
     "--jobs: '0' is out of range; it accepts a whole number from 1 to 256"},
    {{"--sweep", "cbowl-gain=0:5000:1", "--sweep", "cbowl-breed-life=0:5000:1", "--summary",
      "@/s.csv"},
     "--sweep: the grid has more than 1000000 runs"},
    {{"--design", "halton", "--summary", "@/s.csv"},
     "--design: 'halton' is not lhs, sobol, morris or a FILE.csv"},
    // A design's rules, which Python's experiment() shares in its own spelling.
    {{"--design", "lhs", "--samples", "4", "--summary", "@/s.csv"},
     "--design needs at least one --vary NAME=LO:HI"},
    {{"--design", "morris", "--vary", "pbowl-limit=20:200", "--set", "pbowl-limit=30", "--samples",
      "4", "--summary", "@/s.csv"},
     "--design morris needs at least two --vary settings; one alone has no indices to compare"},
    {{"--design", "lhs", "--vary", "pbowl-limit=20:200", "--summary", "@/s.csv"},
     "--design needs --samples N"},
    {{"--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "12", "--summary", "@/s.csv"},
     "--samples: 12 is not a power of two, which --design sobol needs"},
    {{"--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4", "--levels", "4",
      "--summary", "@/s.csv"},
     "--levels needs --design morris"},
    {{"--design", "morris", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "4", "--levels", "5", "--summary", "@/s.csv"},
     "--levels: 5 is odd; morris needs an even number of levels"},
    {{"--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4", "--second-order",
      "--summary", "@/s.csv"},
     "--second-order needs --design sobol"},
    {{"--design", "lhs", "--vary", "pbowl-limit=50:50", "--samples", "4", "--summary", "@/s.csv"},
     "--vary pbowl-limit: LO must be less than HI in '50:50'"},
    {{"--design", "lhs", "--vary", "step-interval=10:19", "--samples", "4", "--summary", "@/s.csv"},
     "--vary step-interval: '10:19' holds fewer than two values; it accepts a multiple of 10 from "
     "10 to 200 (milliseconds)"},
    {{"--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "1000000", "--runs", "2",
      "--summary", "@/s.csv"},
     "--design: the design has more than 1000000 runs"},
    // N*(k+2) rows for sobol, N*(2k+2) with --second-order, N*(k+1) for morris.
    {{"--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "262144", "--summary", "@/s.csv"},
     "--design: the design has more than 1000000 runs"},
    {{"--design", "morris", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
      "--samples", "333334", "--summary", "@/s.csv"},
     "--design: the design has more than 1000000 runs"},
    {{"--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10", "--vary",
      "cbowl-gain=1:10", "--samples", "131072", "--second-order", "--summary", "@/s.csv"},
     "--design: the design has more than 1000000 runs"},
    {{"--clock-start", "1", "--csv", "@/missing/h.csv"},
     "--csv: cannot write '@/missing/h.csv': ",
     true},
    {{"--clock-start", "1", "--state", "@/"}, "--state: cannot write '@/': it is a directory"},
    {{"--clock-start", "1", "--csv", "@/h.csv", "--state", "@/s.json", "--png", "@/missing/p.png"},
     "--png: cannot write '@/missing/p.png': ",
     true},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/missing/s.csv"},
     "--summary: cannot write '@/missing/s.csv': ",
     true},
    {{"--shard", "1/2"}, "--shard needs --sweep or --design"},
    {{"--resume"}, "--resume needs --sweep, --design or --find"},
    {{"--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--shard", "1"},
     "--shard: '1' is not K/N or auto"},
    {{"--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--shard", "2/2"},
     "--shard K: '2' is out of range; it accepts a whole number from 0 to 1"},
    {{"--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--shard", "0/0"},
     "--shard N: '0' is out of range; it accepts a whole number from 1 to 1000000"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--runs", "2", "--summary", "@/s.csv",
      "--shard", "0/5"},
     "--shard: N = 5 is more than the sweep's 4 runs"},
    {{"--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--shard", "0/2"},
     "--shard needs --clock-start T"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--resume"},
     "--resume needs --journal FILE or --csv-dir DIR"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--csv-dir",
      "@/runs", "--csv-every", "10", "--resume"},
     "--resume of histories thinned by --csv-every needs --journal FILE, which keeps their runs' "
     "summary rows"},
    {{"--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--csv-every", "10"},
     "--csv-every needs --csv-dir DIR"},
    {{"--csv-every", "10"}, "--csv-every needs --csv FILE"},
    {{"--csv", "@/h.csv", "--csv-every", "0"},
     "--csv-every: '0' is out of range; it accepts a whole number from 1 to 2147483647"},
    {{"--csv", "@/h.csv", "--journal", "@/j.csv"}, "--journal needs --sweep, --design or --find"},
    {{"--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4", "--steps", "0",
      "--design-out", "@/d.csv", "--journal", "@/j.csv"},
     "--journal needs --summary FILE"},
    {{"--merge", "--summary", "@/s.csv", "--journal", "@/j.csv", "@/a.csv"},
     "--merge takes only --summary FILE and the part files, and with --report the sweep's "
     "options"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--journal",
      "@/s.csv"},
     "--summary '@/s.csv' and --journal '@/s.csv' are the same file; each output needs its own"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--shard",
      "auto"},
     "--shard auto: SLURM_ARRAY_TASK_ID is not set, so this is not a task of a Slurm job array; "
     "submit with sbatch --array=0-(N-1) or give --shard K/N"},
    {{"--merge", "--summary", "@/s.csv"}, "--merge needs the part files after it"},
    {{"--merge", "@/a.csv"}, "--merge needs --summary FILE"},
    {{"--merge", "--summary", "@/s.csv", "--steps", "3", "@/a.csv"},
     "--merge takes only --summary FILE and the part files, and with --report the sweep's "
     "options"},
    {{"@/a.csv", "--merge", "--summary", "@/s.csv"}, "unexpected argument '@/a.csv' (see --help)"},
    {{"--video", "@/x.avi"}, "--video: '@/x.avi' does not end in .mp4, .webm, .gif or .mkv"},
    {{"--video", "@/x.mp4", "--video-every", "0"},
     "--video-every: '0' is out of range; it accepts a whole number from 1 to 2147483647"},
    {{"--video", "@/x.mp4", "--video-fps", "0"},
     "--video-fps: '0' is out of range; it accepts a whole number from 1 to 240"},
    {{"--video", "@/x.mp4", "--video-fps", "241"},
     "--video-fps: '241' is out of range; it accepts a whole number from 1 to 240"},
    {{"--video-every", "2"}, "--video-every needs --video FILE or --frames DIR"},
    {{"--frames", "@/f", "--video-fps", "5"}, "--video-fps needs --video FILE"},
    {{"--sweep", "pbowl-limit=10", "--summary", "@/s.csv", "--video", "@/x.mp4"},
     "--video and --frames show a single run and cannot be used with --sweep"},
    {{"--clock-start", "1", "--csv", "@/h.csv", "--video", "@/missing/x.mp4"},
     "--video: cannot write '@/missing/x.mp4': ",
     true},
    {{"--clock-start", "1", "--video", "@/x.gif", "--frames", "@/missing/f"},
     "--frames: cannot write '@/missing/f': ",
     true},
    {{"--clock-start", "1", "--csv", "@/a\tb/\x01"},
     "--csv: cannot write '@/a\\tb/\\x01': No such file or directory"},
    {{"--clock-start", "1", "--csv", "@/same", "--state", "@/same"},
     "--csv '@/same' and --state '@/same' are the same file; each output needs its own"},
    {{"--clock-start", "1", "--png", "@/m.png", "--plot", "@/m.png"},
     "--png '@/m.png' and --plot '@/m.png' are the same file; each output needs its own"},
    {{"--clock-start", "1", "--state", "@/x.png", "--png", "@/./x.png", "--csv", "@/h.csv"},
     "--state '@/x.png' and --png '@/./x.png' are the same file; each output needs its own"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary",
      "@/D/pbowl-limit-2_rep-0.csv", "--csv-dir", "@/D"},
     "--summary '@/D/pbowl-limit-2_rep-0.csv' is the history of a run in --csv-dir '@/D'; each "
     "output needs its own file"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/D/sweep.json",
      "--csv-dir", "@/D"},
     "--summary '@/D/sweep.json' is the sweep's manifest in --csv-dir '@/D'; each output needs "
     "its own file"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--summary-plot",
      "@/D.png", "--csv-dir", "@/D.png"},
     "--summary-plot '@/D.png' and --csv-dir '@/D.png' are the same file; each output needs its "
     "own"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/D", "--csv-dir", "@/D/"},
     "--summary '@/D' and --csv-dir '@/D/' are the same file; each output needs its own"},
    // The histories' directory is made first, and taken away when the summary fails.
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/D/sub/s.csv", "--csv-dir",
      "@/D"},
     "--summary: cannot write '@/D/sub/s.csv': No such file or directory"},
    {{"--clock-start", "1", "--csv", "@/h.csv", "--plot", "@/p.jpg"},
     "--plot: '@/p.jpg' does not end in .png, .svg or .pdf"},
    {{"--clock-start", "1", "--phase-plot", "@/png"},
     "--phase-plot: '@/png' does not end in .png, .svg or .pdf"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--summary-plot",
      "@/s.gif"},
     "--summary-plot: '@/s.gif' does not end in .png, .svg or .pdf"},
    {{"--clock-start", "1", "--csv", "@/h.csv", "--plot", "@/missing/p.png"},
     "--plot: cannot write '@/missing/p.png': ",
     true},
    {{"--plot", "@/p.png", "--plot-size", "1200"},
     "--plot-size: '1200' is not a size; it accepts WIDTHxHEIGHT, each from 200 to 8000 pixels"},
    {{"--plot", "@/p.png", "--plot-size", "12OOx600"},
     "--plot-size: '12OOx600' is not a size; it accepts WIDTHxHEIGHT, each from 200 to 8000 "
     "pixels"},
    {{"--plot", "@/p.png", "--plot-size", "0x600"},
     "--plot-size: '0x600' is out of range; it accepts WIDTHxHEIGHT, each from 200 to 8000 "
     "pixels"},
    {{"--plot", "@/p.png", "--plot-size", "1200x99999999999999999999"},
     "--plot-size: '1200x99999999999999999999' is not a size; it accepts WIDTHxHEIGHT, each from "
     "200 to 8000 pixels"},
    {{"--plot", "@/p.png", "--plot-size", "8001x600"},
     "--plot-size: '8001x600' is out of range; it accepts WIDTHxHEIGHT, each from 200 to 8000 "
     "pixels"},
    {{"--plot-size", "800x600"}, "--plot-size needs --plot, --phase-plot or --summary-plot"},
    {{"--summary-plot", "@/s.png"}, "--summary-plot needs --sweep"},
    {{"--clock-start", "1", "--csv", "@/p.png", "--plot", "@/p.png"},
     "--csv '@/p.png' and --plot '@/p.png' are the same file; each output needs its own"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.png", "--summary-plot",
      "@/s.png"},
     "--summary '@/s.png' and --summary-plot '@/s.png' are the same file; each output needs its "
     "own"},
    {{"--clock-start", "1", "--sweep", "pbowl-limit=1,2", "--summary", "@/s.csv", "--summary-plot",
      "@/s.png", "--shard", "0/2"},
     "--summary-plot needs the whole sweep and cannot be used with --shard"},
    {{"--sweep", "pbowl-limit=10", "--summary", "@/s.csv", "--phase-plot", "@/p.png"},
     "--plot and --phase-plot describe a single run and cannot be used with --sweep; use "
     "--summary-plot FILE for the sweep's chart"},
};

// Joins the scratch directory and Run of CliFixture with a row of the table, so each case starts
// in an empty directory of its own.
class BadInvocation : public CliFixture, public ::testing::WithParamInterface<BadCase> {};

// What every refusal has to keep to: status 2, nothing on standard output, exactly one line on
// standard error, and no file left.
TEST_P(BadInvocation, OneLineStatusTwoAndNoFile)
{
    const std::string dir = Dir.path().toStdString();
    std::vector<std::string> args;
    // Arguments and message get the same directory, so a path that the program repeats in its
    // message compares equal.
    for (const std::string& arg : GetParam().Args) {
        args.push_back(InDir(arg, dir));
    }
    const test::CliResult result = Run(args);

    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Out, "");
    const std::vector<std::string> lines = Lines(result.Err);
    // Stops the test here, as lines[0] below needs a line to exist.
    ASSERT_EQ(lines.size(), 1u) << result.Err;
    const std::string expected = "pelloria-sim: " + InDir(GetParam().Message, dir);
    // The system's own words differ between platforms, so only the text up to them is compared;
    // the line then has to be longer than that, or the reason was left out.
    if (GetParam().PrefixOnly) {
        EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
        EXPECT_GT(lines[0].size(), expected.size()) << "the system's reason is missing";
    } else {
        EXPECT_EQ(lines[0], expected);
    }
    // Also holds for the rows whose first outputs could have been written and only the last could
    // not: whatever was opened before has to be gone again.
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
}

// Each row becomes a test numbered by its place, so a row put into the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Table, BadInvocation, ::testing::ValuesIn(BadCases));

// A plain file stands where the histories' directory has to be made, so making it fails for a
// reason that holds for every user, whatever their permissions.
TEST_F(CliFixture, CsvDirThatIsAFileLeavesNoSummary)
{
    QFile blocker(Dir.filePath("runs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const test::CliResult result =
        Run({"--clock-start", "1", "--steps", "3", "--sweep", "pbowl-limit=1,2", "--summary",
             PathOf("s.csv"), "--csv-dir", PathOf("runs")});
    EXPECT_EQ(result.Status, 2);
    // rfind from position 0 can only match at the start, so this asks whether the line begins with
    // the text; the system's reason after it is left open.
    EXPECT_EQ(result.Err.rfind("pelloria-sim: --csv-dir: cannot make the directory '" +
                                   PathOf("runs") + "': ",
                               0),
              0u)
        << result.Err;
    // The blocking file is still there and nothing has joined it: no summary and no temporary
    // file.
    EXPECT_EQ(Entries(), QStringList{"runs"});
}

// Files that exist are compared by device and inode: a link is the file it names,
// and a link to a name not made yet is that name.
TEST_F(CliFixture, OutputsThatAreOneFileByALinkAreRefusedBeforeTheRun)
{
    // Holds text of its own, so that the check after each run can tell an untouched file from one
    // emptied or replaced.
    QFile existing(Dir.filePath("same"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old\n");
    existing.close();
    ASSERT_TRUE(QFile::link(Dir.filePath("same"), Dir.filePath("link")));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("D"));
    ASSERT_TRUE(QFile::link(Dir.filePath("D"), Dir.filePath("D-link")));
    // The target new.png does not exist, so there is no inode to compare, and the link has to be
    // followed by name. The first argument is what the link points to, the second the link itself.
    ASSERT_TRUE(QFile::link(Dir.filePath("new.png"), Dir.filePath("new-link.png")));

    // Three ways to reach one file twice: a link to a file that exists, a link to a name not made
    // yet, and a linked directory with a history's name inside. In the last,
    // D-link/pbowl-limit-1_rep-0.csv is the file that the run of limit 1 would write into D.
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"--csv", PathOf("same"), "--state", PathOf("link")},
         "--csv '" + PathOf("same") + "' and --state '" + PathOf("link") + "' are the same file"},
        {{"--csv", PathOf("new.png"), "--png", PathOf("new-link.png")},
         "--csv '" + PathOf("new.png") + "' and --png '" + PathOf("new-link.png") +
             "' are the same file"},
        {{"--sweep", "pbowl-limit=1,2", "--summary", PathOf("D-link/pbowl-limit-1_rep-0.csv"),
          "--csv-dir", PathOf("D")},
         "--summary '" + PathOf("D-link/pbowl-limit-1_rep-0.csv") +
             "' is the history of a run in --csv-dir '" + PathOf("D") + "'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--clock-start", "1", "--steps", "3"};
        // The common options go first, so each case holds only the outputs that clash.
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const test::CliResult result = Run(args);
        EXPECT_EQ(result.Status, 2);
        // Only the start of the line is compared; the advice that follows it is covered by the
        // table of bad cases.
        EXPECT_EQ(result.Err.rfind("pelloria-sim: " + c.Message, 0), 0u) << result.Err;
        // Refusing the command after opening the output would already have emptied this file.
        EXPECT_EQ(Read("same"), "old\n");
        // All cases share one directory, so each has to leave it as the set-up made it. new.png is
        // missing from the list because it is never made.
        EXPECT_EQ(Entries(), (QStringList{"D", "D-link", "link", "new-link.png", "same"}));
        // The list above holds only the top directory, so a history written into D would be missed
        // without this.
        EXPECT_TRUE(QDir(Dir.filePath("D")).isEmpty());
    }
}

// The directory that the summary goes into is the one --csv-dir makes. It does not exist at the
// start, so this works only if the histories' directory is made before the summary is opened.
TEST_F(CliFixture, SummaryInsideANewHistoryDirectory)
{
    const test::CliResult result =
        Run({"--clock-start", "1", "--steps", "3", "--sweep", "pbowl-limit=1,2", "--summary",
             PathOf("results/summary.csv"), "--csv-dir", PathOf("results")});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // The whole content, sorted by name: two histories, the summary and the sweep's manifest. A
    // temporary file left behind would show up as an extra entry.
    EXPECT_EQ(QDir(Dir.filePath("results")).entryList(QDir::Files),
              (QStringList{"pbowl-limit-1_rep-0.csv", "pbowl-limit-2_rep-0.csv", "summary.csv",
                           "sweep.json"}));
    // The header and one row for each of the two limits.
    EXPECT_EQ(Lines(Read("results/summary.csv")).size(), 3u);
}

// Parses one long command line without running anything and checks the fields it fills. Names and
// values come both as NAME=VALUE in one argument and as two arguments, mixed on purpose.
TEST(OptionParser, AcceptsBothValueFormsAndExpandsSweeps)
{
    const CliOptions options = OptionParser::Parse({"--steps=0",
                                                    "--clock-start",
                                                    "1700000035",
                                                    "--frame",
                                                    "large",
                                                    "--set",
                                                    "step-interval=200",
                                                    "--set=pbowl-limit=0",
                                                    "--sweep",
                                                    "cbowl-speed=3:12:4",
                                                    "--sweep",
                                                    "pbowl-breed-speed=7,0,5000",
                                                    "--runs",
                                                    "3",
                                                    "--jobs",
                                                    "2",
                                                    "--summary",
                                                    "s.csv",
                                                    "--csv-dir",
                                                    "d",
                                                    "--no-progress"});
    EXPECT_EQ(options.Steps, 0);
    EXPECT_EQ(options.ClockStart, 1700000035);
    EXPECT_EQ(options.FrameSize, FRAME_LARGE);
    ASSERT_EQ(options.Settings.size(), 2u);
    EXPECT_EQ(options.Settings[0].Setting->Field, &CBowlWorld::StepInterval);
    EXPECT_EQ(options.Settings[0].Value, 200);
    // This setting came as --set=pbowl-limit=0: only the first equals sign parts the option from
    // its value, and the second belongs to the setting. Its 0 has to be kept as a value given, not
    // taken for none.
    EXPECT_EQ(options.Settings[1].Setting->Field, &CBowlWorld::PBowlLimit);
    EXPECT_EQ(options.Settings[1].Value, 0);
    ASSERT_EQ(options.Sweeps.size(), 2u);
    // 3:12:4 counts 3, 7, 11; the next would be 15, which is past 12. The end is a limit and need
    // not be reached.
    EXPECT_EQ(options.Sweeps[0].Values, (std::vector<std::int32_t>{3, 7, 11}));
    // A list keeps the order it was typed in and is not sorted, so the runs follow it too.
    EXPECT_EQ(options.Sweeps[1].Values, (std::vector<std::int32_t>{7, 0, 5000}));
    EXPECT_EQ(options.Runs, 3);
    EXPECT_EQ(options.Jobs, 2);
    EXPECT_EQ(options.Progress, false);
    // A path that was not given is no value at all, which is different from an empty name; an
    // empty --csv is refused in the table above.
    EXPECT_EQ(options.CsvPath, std::nullopt);
}

// Checks what an option has when it is not given, then the options that take no value, and last
// how a merge collects its parts.
TEST(OptionParser, FillsTheDefaultsAndTakesFlagsAndNegations)
{
    // An empty command line is complete: it stands for a single run with the defaults below.
    const CliOptions plain = OptionParser::Parse({});
    EXPECT_EQ(plain.Steps, 2000);
    EXPECT_EQ(plain.Runs, 1);
    EXPECT_EQ(plain.VideoEvery, 1);
    EXPECT_EQ(plain.FrameSize, std::nullopt) << "the world keeps its own arena size";
    // Neither --progress nor --no-progress was given. This third state has to stay apart from
    // false, because the program then decides for itself whether to show the bar.
    EXPECT_EQ(plain.Progress, std::nullopt);
    EXPECT_EQ(plain.ChartSize.Width, 1200);
    EXPECT_EQ(plain.ChartSize.Height, 600);

    EXPECT_EQ(OptionParser::Parse({"--progress"}).Progress, true);
    // --help may be repeated, unlike the options that are refused when given twice.
    EXPECT_TRUE(OptionParser::Parse({"--help", "--help"}).Help);
    // Reading goes on after -h, so an option that follows it is still set.
    EXPECT_TRUE(OptionParser::Parse({"-h", "--version"}).Version);
    // The parts need not stand together: --summary and its value between them are still read as an
    // option, and b after them is a part again.
    const CliOptions merge = OptionParser::Parse({"--merge", "a.csv", "--summary", "s.csv", "b"});
    EXPECT_EQ(merge.MergeParts, (std::vector<std::string>{"a.csv", "b"}));
    EXPECT_EQ(merge.SummaryPath, "s.csv");
}

// A row that lacks its help, or a name that two rows of one program share, would
// leave an option undocumented or unreachable.
TEST(OptionTable, EveryRowIsDocumentedAndFoundByItsName)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        // Names the row in each failure below; without it the loop would not show which one is
        // wrong.
        SCOPED_TRACE(OptionTable::Head(spec));
        EXPECT_FALSE(spec.Help.empty());
        // Both or neither: a negation without help would be undocumented, and help without a
        // negation would describe an option that cannot be typed.
        EXPECT_EQ(spec.Negation.empty(), spec.NegationHelp.empty());
        // The words and the noun belong to the rows of kind Choice and to no others. The noun is
        // what a message calls the value, as in "is not an arena size".
        EXPECT_EQ(spec.Value == OptionValue::Choice, !spec.Choices.empty());
        EXPECT_EQ(spec.Value == OptionValue::Choice, !spec.ChoiceNoun.empty());
        EXPECT_LE(spec.Min, spec.Max);
        // No brace may be left in the text that a user reads.
        EXPECT_EQ(OptionTable::Help(spec, PROGRAM_SIM).find('{'), std::string::npos);
        for (const OptionProgram program : {PROGRAM_SIM, PROGRAM_WINDOW}) {
            if ((spec.Programs & program) == 0 || spec.IsOperand()) {
                continue;
            }
            // Compares addresses, not names. If two rows of one program shared a name, Find would
            // give the same row for both, and the other one would fail here.
            EXPECT_EQ(OptionTable::Find(spec.Name, program), &spec);
            if (!spec.Negation.empty()) {
                // A negation leads to the same row as the name it negates, since one row holds
                // both.
                EXPECT_EQ(OptionTable::Find(spec.Negation, program), &spec);
            }
        }
    }
    // Unknown names give a null pointer, also for a name that looks like an option but is not one
    // of the runner's.
    EXPECT_EQ(OptionTable::Find("--frob", PROGRAM_SIM), nullptr);
    EXPECT_EQ(OptionTable::Find("--stop-at", PROGRAM_SIM), nullptr);
}

// The reader that the window and the page share refuses a second occurrence of
// every option that may be given once, and of an option and its negation.
TEST(OptionParser, EachOnceOnlyOptionGivenTwiceIsRefused)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        // Operands have no name to repeat, and repeatable options such as --set may come twice by
        // design.
        if ((spec.Programs & PROGRAM_SIM) == 0 || spec.IsOperand() || spec.Repeatable) {
            continue;
        }
        const std::string name(spec.Name);
        SCOPED_TRACE(name);
        std::vector<std::string> args;
        // An option with a negation is tried against that, so --progress is followed by
        // --no-progress. Other options are followed by themselves.
        const std::string second = spec.Negation.empty() ? name : std::string(spec.Negation);
        for (const std::string& typed : {name, second}) {
            args.push_back(typed);
            if (spec.TakesValue()) {
                // The value has to be one the option accepts, or the first occurrence would be
                // refused for its value and the repeat never reached.
                args.push_back(test::AcceptedValue(spec));
            }
        }
        // The shape of the message depends on the row: "--steps: given more than once", but
        // "--progress and --no-progress: given more than once".
        const std::string expected = spec.Negation.empty()
                                         ? name + ": given more than once"
                                         : name + " and " + second + ": given more than once";
        try {
            OptionParser::Parse(args);
            // Reached only if Parse returns. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "accepted twice";
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

// Each file a runner's option names is written, and is an output, or read, and
// its row names the field that holds it, so that no output may replace it.
TEST(OptionTable, EachFileOfTheRunnerIsAnOutputOrAnInput)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        // Reads is a variant, and its empty alternative, monostate, means that the option reads no
        // file.
        const bool reads = !std::holds_alternative<std::monostate>(spec.Reads);
        if ((spec.Programs & PROGRAM_SIM) != 0 && spec.Name != "--csv-dir" &&
            (spec.Value == OptionValue::File || spec.Value == OptionValue::Directory)) {
            // Both sides are truth values, so unequal means exactly one of them: a file option
            // that is neither would escape the check for clashes, and one that is both would clash
            // with itself.
            EXPECT_NE(spec.Output, reads) << spec.Name;
        }
        // Asked of every row, also of those that the condition above leaves out.
        EXPECT_FALSE(spec.Output && reads) << spec.Name;
    }
    // --design takes a method's name or a file, and --merge a list of files, so they are asked for
    // by name and do not depend on the kind of value the loop selects. Find has to know both,
    // since its result is used without a test for null.
    for (const char* reader : {"--design", "--merge"}) {
        EXPECT_FALSE(
            std::holds_alternative<std::monostate>(OptionTable::Find(reader, PROGRAM_SIM)->Reads))
            << reader;
    }
}

// Every row that names a file or a folder that a single run or a sweep writes is
// an output that no other output may share; --csv-dir holds outputs and is checked
// apart.
TEST_F(CliFixture, EachOutputOfARunOrASweepClashesWithAnother)
{
    for (const OptionForm form : {FORM_RUN, FORM_SWEEP}) {
        // Filled in the table's order, which the messages below follow: the pair is named with
        // written[0] first.
        std::vector<std::string> written;
        for (const OptionSpec& spec : OptionTable::All()) {
            if ((spec.Programs & PROGRAM_SIM) != 0 && (spec.Forms & form) != 0 &&
                (spec.Value == OptionValue::File || spec.Value == OptionValue::Directory) &&
                spec.Name != "--csv-dir") {
                EXPECT_TRUE(spec.Output) << spec.Name;
                written.emplace_back(spec.Name);
            }
        }
        // Pairs need at least two outputs; a smaller list would let the loop below check little or
        // nothing.
        ASSERT_GE(written.size(), 3u);
        // Each against the form's first; the message names them in the table's order.
        for (std::size_t i = 1; i < written.size(); ++i) {
            SCOPED_TRACE(written[i]);
            // --video refuses a name that does not end as a video does, so its pair shares
            // same.gif and the others same.png. The form's first output therefore has to accept
            // both endings.
            const std::string path = PathOf(written[i] == "--video" ? "same.gif" : "same.png");
            std::vector<std::string> args{"--clock-start", "1",  "--steps",  "1",
                                          written[0],      path, written[i], path};
            if (form == FORM_SWEEP) {
                args.insert(args.end(), {"--sweep", "pbowl-limit=1,2"});
                // A sweep is refused without --summary. It is added under a name of its own only
                // if the pair does not hold it already, because a second --summary would be
                // refused for the repeat and not for the clash.
                if (written[0] != "--summary" && written[i] != "--summary") {
                    args.insert(args.end(), {"--summary", PathOf("s.csv")});
                }
            }
            const test::CliResult result = Run(args);
            EXPECT_EQ(result.Status, EXIT_USAGE);
            // The whole text is compared, so a refusal for any other reason fails.
            EXPECT_EQ(result.Err, "pelloria-sim: " + written[0] + " '" + path + "' and " +
                                      written[i] + " '" + path +
                                      "' are the same file; each output needs its own\n");
        }
    }
}

// The range and the words of each row are what the readers accept, and the
// messages and the help say so.
TEST(OptionParser, EachNumberAndChoiceAcceptsItsEdgesAndRefusesBeyond)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        SCOPED_TRACE(std::string(spec.Name));
        // New for each row, so a value left by another option cannot make a check pass.
        GivenOptions given;
        if (spec.Value == OptionValue::Number) {
            // std::get throws if the row's field has another type, so a number bound to the wrong
            // sort of field fails here.
            const auto field = std::get<std::optional<std::int64_t> GivenOptions::*>(spec.Field);
            const std::string accepts = "it accepts a whole number from " +
                                        std::to_string(spec.Min) + " to " +
                                        std::to_string(spec.Max);
            // Both ends belong to the range. The second value goes over the first in the same
            // field: refusing repeats is the parser's work, not Apply's.
            for (const std::int64_t edge : {spec.Min, spec.Max}) {
                const std::string text = std::to_string(edge);
                OptionValues::Apply(spec, std::string(spec.Name), &text, given);
                EXPECT_EQ(given.*field, edge);
            }
            // One step outside on either side; for --steps these are -1 and 2147483648. The sums
            // must fit in 64 bits, so no row can have the type's own smallest or largest value as
            // its limit. The largest start of --clock-start, 4611686018427387903, leaves room.
            for (const std::int64_t beyond : {spec.Min - 1, spec.Max + 1}) {
                const std::string text = std::to_string(beyond);
                try {
                    OptionValues::Apply(spec, std::string(spec.Name), &text, given);
                    ADD_FAILURE() << beyond << " was accepted";
                } catch (const CliError& error) {
                    EXPECT_EQ(std::string(error.what()), std::string(spec.Name) + ": '" + text +
                                                             "' is out of range; " + accepts);
                }
            }
            // A default is not checked when it is filled in, so one outside its own range would
            // give a value that a user could not type.
            if (spec.Default) {
                EXPECT_GE(*spec.Default, spec.Min);
                EXPECT_LE(*spec.Default, spec.Max);
            }
        }
        if (spec.Value == OptionValue::Choice) {
            const auto field = std::get<std::optional<std::int32_t> GivenOptions::*>(spec.Field);
            const std::string help = OptionTable::Help(spec, PROGRAM_SIM);
            for (const OptionChoice& choice : spec.Choices) {
                const std::string word(choice.Word);
                // The help has to name each word, so a choice added to the row without its text
                // fails here.
                EXPECT_NE(help.find(word), std::string::npos) << help;
                OptionValues::Apply(spec, std::string(spec.Name), &word, given);
                EXPECT_EQ(given.*field, choice.Value);
            }
            // Must not be a word of any row; a choice of that name added later needs another wrong
            // word here.
            const std::string wrong = "none";
            EXPECT_THROW(OptionValues::Apply(spec, std::string(spec.Name), &wrong, given),
                         CliError);
        }
    }
}

TEST_F(CliFixture, HelpListsTheFormsAndEachOptionsValues)
{
    const test::CliResult help = Run({"--help"});
    const std::vector<std::string> lines = Lines(help.Out);
    // The first line is read by index below, so an empty help has to stop the test here.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0],
              "Usage: pelloria-sim [--steps N] [--clock-start T] [--frame small|mid|large]");
    // Each entry is one complete line, so its spacing and the place where it wraps are checked
    // too, but not its position among the others.
    for (const std::string expected : {
             "       pelloria-sim --summary FILE --merge PART...",
             "  --steps N          steps to run (default 2000; 0 allowed)",
             "  --frame SIZE       arena size: small, mid or large (default mid)",
             "  --progress         show a progress bar on standard error (default when it is a",
             "  --no-progress      hide the progress bar",
             "  --video-fps F      frames per second, 1 to 240 (default: real time,",
             "  --plot-size WxH    size of the plots in pixels (default 1200x600, each side from",
             "                     200 to 8000); SVG and PDF keep its aspect",
             "  --merge PART...    merge the parts named after it (the summaries of --shard runs)",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    // Each form is one line, or several within 80 columns that continue under the
    // first; a blank line ends them.
    std::size_t forms = 0;
    // The synopsis ends at the first blank line, so later lines that name the program are not
    // counted.
    for (auto line = lines.begin(); line != lines.end() && !line->empty(); ++line) {
        // A form starts with "Usage:" or with the same width of spaces before the program's name.
        // The lines that continue a form lack the name there and add 0.
        forms += line->rfind("Usage: pelloria-sim ", 0) == 0 ||
                 line->rfind("       pelloria-sim ", 0) == 0;
        EXPECT_LE(line->size(), 80u) << *line;
    }
    // Adding or removing a form has to change this number.
    EXPECT_EQ(forms, 6u);
}

TEST_F(CliFixture, HelpAndVersionGoToStandardOutput)
{
    const test::CliResult help = Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    // A piece of text, not a whole line, so it may stand anywhere in the help.
    EXPECT_NE(help.Out.find("--sweep NAME=FROM:TO:STEP"), std::string::npos);
    const std::vector<std::string> lines = Lines(help.Out);
    // Each setting with its range and the value a reset seeds it with, the
    // dialog's defaults; a line too long for 80 columns goes on under the column.
    for (const std::string expected : {
             "  step-interval         a multiple of 10 from 10 to 200 (milliseconds);",
             "                        default 100",
             "  pbowl-speed           a whole number from 1 to 20; default 2",
             "  cbowl-initial-life    a whole number from 0 to 5000; default 99",
             "  cbowl-breed-life      a whole number from 0 to 5000; default 850",
             "  pbowl-limit           a whole number from 0 to 512; default 35",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    // Help is an answer and not an error, so it can be piped or saved without losing a part to the
    // other stream.
    EXPECT_EQ(help.Err, "");

    const test::CliResult version = Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    // The literals are joined by the compiler, and the full output is compared: one line and
    // nothing more.
    EXPECT_EQ(version.Out, "pelloria-sim " PELLORIA_VERSION "\n");
}

// Runs once without --clock-start, takes the start out of the printed line, runs again with it and
// expects the same state.
TEST_F(CliFixture, ClockStartFromTheWallClockIsPrinted)
{
    // With 0 steps the state is the seeding alone, which is enough to show whether the start was
    // the same.
    const test::CliResult result = Run({"--steps", "0", "--state", PathOf("s.json")});
    EXPECT_EQ(result.Status, 0);
    const std::vector<std::string> lines = Lines(result.Err);
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix = "pelloria-sim: clock start ";
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    // Takes the text between the prefix and the next space: from "clock start 1700000035 (repeat"
    // it keeps 1700000035.
    const std::string seconds =
        lines[0].substr(prefix.size(), lines[0].find(' ', prefix.size()) - prefix.size());
    // The number has to stand twice, as the start and in the option to repeat it, and both have to
    // agree.
    EXPECT_EQ(lines[0], prefix + seconds + " (repeat with --clock-start " + seconds + ")");

    // The printed start repeats the run: the seeding's positions depend on it.
    const std::string first = Read("s.json");
    ASSERT_EQ(Run({"--steps", "0", "--clock-start", seconds, "--state", PathOf("s.json")}).Status,
              0);
    EXPECT_EQ(Read("s.json"), first);
}

} // namespace
