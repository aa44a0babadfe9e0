// SPDX-License-Identifier: MIT
#include "CliFixture.h"

#include <QProcess>

#include <fnmatch.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Starts the built simulator as a real process and checks what it shows from outside: exit status,
// both output streams, its end on a signal, and the files it leaves. RunProgram starts it directly
// with an argument list, for the plain check of a good and a bad run. ShellRun passes each row of
// ShellCases to /bin/sh, which supplies the pipes, device nodes, limits and signals. A script
// lists its directory itself where leftovers matter, so these are compared as part of its stdout.
// Rows that the machine cannot run are skipped rather than failed.
struct ProcessResult {
    int Status;
    std::string Out;
    std::string Err;
};

// No shell is involved, so each argument reaches the program exactly as given. The function
// returns a value, which rules out ASSERT_TRUE inside it: a start that fails or a run over 60
// seconds is recorded as a failure, and the caller's checks still follow.
ProcessResult RunProgram(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(PELLORIA_SIM_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    // Read only after the wait, when the exit code is known and both streams are complete.
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST_F(CliFixture, TheProgramExitsWithTheStatusOfTheRun)
{
    // The fixed clock start makes the counts repeatable, so they can be compared exactly.
    const ProcessResult good =
        RunProgram({"--steps", "3", "--clock-start", "1700000035", "--csv", "-"});
    EXPECT_EQ(good.Status, 0);
    EXPECT_EQ(good.Err, "");
    // Three steps give five lines: the header, the state at step 0 before any step, and one row
    // for each of steps 1 to 3.
    EXPECT_EQ(Lines(good.Out), (std::vector<std::string>{"step,pbowls,cbowls", "0,20,5", "1,19,5",
                                                         "2,18,5", "3,18,5"}));

    // A bad value must be reported on stderr alone, naming the option, the text given and the
    // accepted range.
    const ProcessResult bad =
        RunProgram({"--steps", "3", "--clock-start", "x", "--csv", Dir.filePath("h.csv")});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(bad.Err, "pelloria-sim: --clock-start: 'x' is not a number; it accepts a whole "
                       "number from 0 to 4611686018427387903\n");
    // Neither h.csv nor a temporary file for it may remain after the refused command line.
    EXPECT_TRUE(Entries().isEmpty());
}

// Unsanitized: the runner built without a sanitizer, which reserves more address
// space than a memory limit leaves.
enum class Needs { Nothing, Root, Namespace, Unsanitized };

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// A command line run by the shell in a fresh directory, with $SIM the runner. The
// script may print what it finds afterwards: inside a private mount namespace
// nothing can be looked at once it ends.
struct ShellCase {
    // Printed with the test's parameter to identify the row; it is not part of the test's own
    // name.
    const char* Name;
    // Commands that follow the runner would hide its status, so such scripts save it with s=$? and
    // end with exit $s.
    const char* Script;
    // Exit status of the script, which is not always the runner's. The rows that start the runner
    // several times echo each status to stdout and themselves end with 0.
    int Status;
    // fnmatch patterns for the lines of stderr.
    std::vector<std::string> Err;
    // The lines of stdout.
    std::vector<std::string> Out;
    // Has a default so that rows which run anywhere can leave it out.
    Needs Requires = Needs::Nothing;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShellCase. Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const ShellCase& c, std::ostream* out)
{
    *out << c.Name;
}

// A tmpfs of 64 KB at D, seen only by the script's commands.
#define SMALL_DISK "mkdir D && unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs D && "

const ShellCase ShellCases[] = {
    {"closed stdout",
     "$SIM --steps 100 --clock-start 1 --csv - >&-",
     2,
     {"pelloria-sim: --csv: cannot write standard output: Bad file descriptor"},
     {}},
    {"full stdout",
     "$SIM --steps 100 --clock-start 1 --csv - >/dev/full",
     2,
     {"pelloria-sim: --csv: cannot write standard output: No space left on device"},
     {}},
    {"help to a full device",
     "$SIM --help >/dev/full",
     2,
     {"pelloria-sim: --help: cannot write standard output: No space left on device"},
     {}},
    {"version to a closed stdout",
     "$SIM --version >&-",
     2,
     {"pelloria-sim: --version: cannot write standard output: Bad file descriptor"},
     {}},
    // A node of its own: a runner that replaced devices would replace the system's.
    {"state to a full device",
     "mknod full c 1 7 && $SIM --steps 10 --clock-start 1 --state full; s=$?; test -c full && "
     "exit $s",
     2,
     {"pelloria-sim: --state: cannot write 'full': No space left on device"},
     {},
     Needs::Root},
    {"state to /dev/stdout",
     "$SIM --steps 3 --clock-start 1 --state /dev/stdout | head -n 2",
     0,
     {},
     {"{", "  \"step\": 3,"}},
    {"state to a process substitution",
     "exec bash -c '$SIM --steps 3 --clock-start 1 --state >(head -n 2); wait $!'",
     0,
     {},
     {"{", "  \"step\": 3,"}},
    {"csv to a named pipe with a reader",
     "mkfifo f; wc -l < f & $SIM --steps 99 --clock-start 1 --csv f; s=$?; wait; test -p f && "
     "exit $s",
     0,
     {},
     {"101"}},
    {"png without a runtime directory",
     "unset XDG_RUNTIME_DIR; QT_QPA_PLATFORM= $SIM --steps 1 --clock-start 1 --png p.png && "
     "test -s p.png",
     0,
     {},
     {}},
    {"ended by a signal",
     "$SIM --steps 100000000 --clock-start 1 --csv h.csv & "
     "while [ -z \"$(ls -A)\" ]; do sleep 0.05; done; kill -TERM $!; wait $! 2>/dev/null; s=$?; ls "
     "-A; "
     "exit $s",
     2,
     {"pelloria-sim: interrupted; no output was written"},
     {}},
    // Interrupted while the workers make and place histories, five times: the
    // interrupt must not race with a worker making a temporary.
    {"sweep interrupted while its workers write",
     "for try in 1 2 3 4 5; do rm -rf runs; "
     "$SIM --sweep pbowl-limit=0:512:1 --runs 50 --steps 0 --jobs 4 --clock-start 1 "
     "--summary s.csv --csv-dir runs & "
     "while kill -0 $! 2>/dev/null && [ $(ls runs 2>/dev/null | wc -l) -lt 50 ]; do sleep 0.01; "
     "done; kill -TERM $!; wait $!; echo $?; ls -A | grep -v '^runs$'; "
     "ls -A runs | grep -v -e '[0-9].csv$' -e '^sweep.json$'; done; true",
     0,
     std::vector<std::string>(5, "pelloria-sim: interrupted; the summary was not written, and "
                                 "the complete histories in 'runs' are kept for --resume"),
     {"2", "2", "2", "2", "2"}},
    // The frames are written on a thread of their own while the run goes on.
    {"frames interrupted while written",
     "for try in 1 2 3; do $SIM --steps 1000000 --clock-start 1 --frames f & "
     "while kill -0 $! 2>/dev/null && [ $(ls .pelloria-*/ 2>/dev/null | wc -l) -lt 8 ]; do sleep "
     "0.01; "
     "done; kill -TERM $!; wait $!; echo $?; ls -A; done",
     0,
     {"pelloria-sim: interrupted; no output was written",
      "pelloria-sim: interrupted; no output was written",
      "pelloria-sim: interrupted; no output was written"},
     {"2", "2", "2"}},
    // Every output is finished before any is put in place: the movie is complete
    // long before the large charts are drawn.
    {"interrupted between the movie and the charts",
     "for f in v.gif h.csv p.png q.png; do echo old > $f; done; "
     "$SIM --steps 30 --clock-start 1 --video v.gif --csv h.csv --plot p.png --phase-plot q.png "
     "--plot-size 8000x8000 & "
     "while kill -0 $! 2>/dev/null && [ \"$(cat v.gif)\" = old ] && "
     "! for t in .pelloria-*; do [ \"$(tail -c 2 $t 2>/dev/null | od -An -tx1)\" = ' 00 3b' ] && "
     "break; done; do sleep 0.02; done; "
     "kill -TERM $!; wait $!; s=$?; ls -A; cat v.gif h.csv p.png q.png; exit $s",
     2,
     {"pelloria-sim: interrupted; no output was written"},
     {"h.csv", "p.png", "q.png", "v.gif", "old", "old", "old", "old"}},
    // A design's --design-out is one of its outputs, put in place with the summary.
    {"design interrupted during its runs",
     "echo old > d.csv; $SIM --design lhs --vary pbowl-limit=20:200 --samples 8 --steps "
     "100000000 --jobs 1 --clock-start 1 --design-out d.csv --summary sum.csv & "
     "while kill -0 $! 2>/dev/null && ! ls -A | grep -q '^\\.pelloria-'; do sleep 0.02; done; "
     "kill -TERM $!; wait $!; s=$?; ls -A; cat d.csv; exit $s",
     2,
     {"pelloria-sim: interrupted; no output was written"},
     {"d.csv", "old"}},
    {"charts whatever platform the environment names",
     "QT_QPA_PLATFORM=bogus $SIM --steps 10 --clock-start 1 --csv h.csv --state s.json "
     "--plot p.png && unset DISPLAY WAYLAND_DISPLAY && QT_QPA_PLATFORM=xcb $SIM --steps 10 "
     "--clock-start 1 --sweep pbowl-limit=1,2 --summary s.csv --csv-dir runs --summary-plot "
     "q.svg && ls -A",
     0,
     {},
     {"h.csv", "p.png", "q.svg", "runs", "s.csv", "s.json"}},
    // A copy of the runner whose Qt finds no platform plugins at all.
    {"charts without a platform",
     "cp $SIM $(dirname $SIM)/pelloria-charts.so . && printf '[Paths]\\nPlugins = none\\n' "
     "> qt.conf && ./pelloria-sim --steps 10 --clock-start 1 --csv h.csv --state s.json --plot "
     "p.png; echo $?; ./pelloria-sim --steps 10 --clock-start 1 --sweep pbowl-limit=1,2 --summary "
     "s.csv --csv-dir runs --summary-plot q.svg; echo $?; ls -A",
     0,
     {"pelloria-sim: --plot: charts need Qt's offscreen platform, which could not start",
      "pelloria-sim: --summary-plot: charts need Qt's offscreen platform, which could not start"},
     {"2", "2", "pelloria-charts.so", "pelloria-sim", "qt.conf"}},
    // The summary's temporary file is inside the folder the sweep made.
    {"sweep whose chart module is missing",
     "cp $SIM . && ./pelloria-sim --steps 1 --clock-start 1 --sweep pbowl-limit=1,2 --summary "
     "runs/s.csv --csv-dir runs --summary-plot p.png; s=$?; ls -A; exit $s",
     2,
     {"pelloria-sim: --summary-plot: *pelloria-charts.so*"},
     {"pelloria-sim"}},
    {"a file-size limit",
     "ulimit -f 100 && $SIM --steps 100000 --clock-start 1 --csv h.csv; s=$?; ls -A; exit $s",
     2,
     {"pelloria-sim: --csv: cannot write 'h.csv': File too large"},
     {}},
    {"standard output closed by its reader",
     "{ $SIM --steps 1000000 --clock-start 1 --csv -; echo $? > status; } | head -n 1; "
     "exit $(cat status)",
     2,
     {"pelloria-sim: --csv: standard output was closed"},
     {"step,pbowls,cbowls"}},
    {"csv to a device node",
     "mknod n c 1 3 && $SIM --steps 10 --clock-start 1 --csv n; s=$?; test -c n && exit $s",
     0,
     {},
     {},
     Needs::Root},
    {"state onto a full disk",
     SMALL_DISK "echo old > D/s.json && head -c 60000 /dev/zero > D/fill && "
                "$SIM --steps 3000 --clock-start 1 --state D/s.json; s=$?; ls -A D; cat D/s.json; "
                "exit $s'",
     2,
     {"pelloria-sim: --state: cannot write 'D/s.json': No space left on device"},
     {"fill", "s.json", "old"},
     Needs::Namespace},
    // The analysis's resamples need far more than the limit.
    {"a design out of memory",
     "ulimit -v 120000 && $SIM --design sobol --vary pbowl-limit=10:100 --vary cbowl-speed=1:20 "
     "--samples 2048 --bootstrap 1000000 --steps 10 --clock-start 1 --jobs 1 --summary s.csv "
     "--indices i.csv; s=$?; ls -A; exit $s",
     1,
     {"pelloria-sim: --design: out of memory for --samples 2048 with --bootstrap 1000000; give it "
      "more memory, fewer samples or fewer resamples"},
     {},
     Needs::Unsanitized},
    {"csv onto a full disk",
     SMALL_DISK "head -c 56000 /dev/zero > D/fill && "
                "$SIM --steps 1000 --clock-start 1 --csv D/h.csv; s=$?; ls -A D; exit $s'",
     2,
     {"pelloria-sim: --csv: cannot write 'D/h.csv': No space left on device"},
     {"fill"},
     Needs::Namespace},
    // Several threads write frames; the first to find the disk full is the one told.
    {"frames onto a full disk",
     SMALL_DISK "$SIM --steps 1000 --clock-start 1 --frames D/f; s=$?; ls -A D; exit $s'",
     2,
     {"pelloria-sim: --frames: cannot write 'D/f': No space left on device"},
     {},
     Needs::Namespace},
    {"sweep onto a small disk",
     SMALL_DISK "$SIM --steps 1000 --clock-start 1 --sweep pbowl-limit=0:512:8 --jobs 2 "
                "--summary D/s.csv --csv-dir D/h; s=$?; ls -A D; "
                "for f in D/h/*.csv; do tail -n 1 $f | cut -d, -f1; done | sort -u; exit $s'",
     2,
     {"pelloria-sim: --csv-dir: cannot write 'D/h/pbowl-limit-*_rep-0.csv': No space left on "
      "device"},
     {"h", "1000"},
     Needs::Namespace},
};

// Each row becomes a test with a fixture object of its own, so files left by one script are not
// seen by the next.
class ShellRun : public CliFixture, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellRun, FailsWithItsReasonAndLeavesNoPartialFile)
{
    const ShellCase& c = GetParam();
    if (c.Requires == Needs::Unsanitized && SANITIZED) {
        GTEST_SKIP() << "a sanitizer's runner needs more address space than the limit leaves";
    }
    if ((c.Requires == Needs::Root || c.Requires == Needs::Namespace) && geteuid() != 0) {
        GTEST_SKIP() << "needs root: " << (c.Requires == Needs::Root ? "mknod" : "mount");
    }
    if (c.Requires == Needs::Namespace &&
        QProcess::execute(QStringLiteral("unshare"), {"-m", "true"}) != 0) {
        GTEST_SKIP() << "needs a private mount namespace (unshare -m), which this system refuses";
    }
    QProcess shell;
    shell.setWorkingDirectory(Dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SIM"), QStringLiteral(PELLORIA_SIM_PATH));
    shell.setProcessEnvironment(environment);
    // Its own process group, so that a script that hangs goes with all it started.
    shell.setChildProcessModifier([] { ::setpgid(0, 0); });
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(c.Script)});
    if (!shell.waitForFinished(60000)) {
        ::kill(-static_cast<pid_t>(shell.processId()), SIGKILL);
        shell.waitForFinished();
        FAIL() << "the script did not end within a minute";
    }
    const std::string out = shell.readAllStandardOutput().toStdString();
    const std::string err = shell.readAllStandardError().toStdString();

    EXPECT_EQ(shell.exitCode(), c.Status) << err;
    const std::vector<std::string> errLines = Lines(err);
    ASSERT_EQ(errLines.size(), c.Err.size()) << err;
    for (std::size_t i = 0; i < errLines.size(); ++i) {
        EXPECT_EQ(fnmatch(c.Err[i].c_str(), errLines[i].c_str(), 0), 0) << errLines[i];
    }
    EXPECT_EQ(Lines(out), c.Out);
}

// No name generator is given, so the tests are numbered by row from 0, and a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, ShellRun, ::testing::ValuesIn(ShellCases));

} // namespace

namespace {

// A signal sent to a sweep while its workers write histories into a folder the
// sweep made and its summary waits as a temporary beside it.
struct SignalCase {
    int Signal;
    // True: it ends the program with the interrupt's line and the usage status;
    // false: by the signal itself, after the clean-up.
    bool Message;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    if (c.Signal >= SIGRTMIN) {
        *out << "RTMIN+" << c.Signal - SIGRTMIN;
    } else {
        *out << sigabbrev_np(c.Signal);
    }
}

// Every signal that ends a process by default and that another process sends to
// ask for an end, the real-time ones included.
const SignalCase SignalCases[] = {
    {SIGINT, true},     {SIGTERM, true},  {SIGHUP, false},   {SIGQUIT, false},
    {SIGUSR1, false},   {SIGUSR2, false}, {SIGALRM, false},  {SIGXCPU, false},
    {SIGVTALRM, false}, {SIGPROF, false}, {SIGPWR, false},   {SIGSTKFLT, false},
    {SIGIO, false},     {SIGABRT, false}, {SIGRTMIN, false}, {SIGRTMIN + 5, false},
    {SIGRTMAX, false},
};

class FatalSignal : public CliFixture, public ::testing::WithParamInterface<SignalCase> {};

std::size_t Temporaries(const QStringList& entries)
{
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [](const QString& name) { return name.startsWith(".pelloria-"); }));
}

TEST_P(FatalSignal, EndsTheProgramAsTheSignalAsksAndLeavesNoTemporary)
{
    const SignalCase& c = GetParam();
    const std::string program = PELLORIA_SIM_PATH;
    const std::vector<std::string> args = {
        program,         "--sweep", "pbowl-limit=1,2", "--steps", "2000000000", "--jobs", "2",
        "--clock-start", "1",       "--summary",       "s.csv",   "--csv-dir",  "runs"};
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const std::string folder = Dir.path().toStdString();
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    // Started with every signal at its default and none blocked, as from a
    // terminal, and without core files in the folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct sigaction initial {};
        initial.sa_handler = SIG_DFL;
        for (int signal = 1; signal < NSIG; ++signal) {
            ::sigaction(signal, &initial, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const struct rlimit noCore {
            0, 0
        };
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        if (::chdir(folder.c_str()) == 0) {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    ::close(errPipe[1]);
    // Both histories and the summary are being made.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((Temporaries(Entries("runs")) < 2 || Temporaries(Entries()) < 1) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Temporaries(Entries("runs")), 2u);
    EXPECT_EQ(Temporaries(Entries()), 1u);
    ASSERT_EQ(::kill(child, c.Signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string err;
    char buffer[512];
    for (ssize_t got; (got = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errPipe[0]);

    if (c.Message) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(err, "pelloria-sim: interrupted; the summary was not written, and the complete "
                       "histories in 'runs' are kept for --resume\n");
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.Signal);
        EXPECT_EQ(err, "");
    }
    EXPECT_EQ(Entries().join(' ').toStdString(), "runs");
    EXPECT_EQ(Entries("runs").join(' ').toStdString(), "sweep.json");
}

INSTANTIATE_TEST_SUITE_P(Table, FatalSignal, ::testing::ValuesIn(SignalCases));

} // namespace
