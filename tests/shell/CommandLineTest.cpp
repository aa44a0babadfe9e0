// SPDX-License-Identifier: MIT
#include "AcceptedValue.h"
#include "QtPrinters.h"
#include "Version.h"
#include "base/CliError.h"
#include "cli/OptionParser.h"
#include "options/OptionTable.h"
#include "shell/commandline/CommandLineInfo.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace pelloria::test {
namespace {

// Checks the command line at two levels. The parse tests call ParseCommandLine in-process and
// compare the command, the values and the exact error text, using the runner's OptionParser and
// the option table as references. The run tests start the built program as a child process through
// CommandLineRunTest::Run and judge its exit status and its two output streams. A usage error ends
// with status 2, and a well-formed request that cannot be carried out ends with 1.
struct ParseCase {
    QStringList Arguments;
    CommandLineInfo::Command Command;
    QString File;
    QString Printer;
};

TEST(CommandLineParseTest, ReadsEachForm)
{
    using C = CommandLineInfo;
    // Some less obvious rows: a repeated /p counts once, but /p with /pt is an error. After "--"
    // even "-p" is a file name. Help wins over the bad value in "--stop-at 0". Driver and port are
    // accepted after /pt, yet only the file and the printer are compared.
    const std::vector<ParseCase> cases{
        {{}, C::FileNew, {}, {}},
        {{"world"}, C::FileOpen, "world", {}},
        {{"/home/someone/world"}, C::FileOpen, "/home/someone/world", {}},
        {{"/p", "world"}, C::FilePrint, "world", {}},
        {{"-p", "world"}, C::FilePrint, "world", {}},
        {{"/P", "world"}, C::FilePrint, "world", {}},
        {{"-P", "world"}, C::FilePrint, "world", {}},
        {{"/p", "-p", "world"}, C::FilePrint, "world", {}},
        {{"/pt", "world", "laser"}, C::FilePrintTo, "world", "laser"},
        {{"-pt", "world", "laser", "driver", "port"}, C::FilePrintTo, "world", "laser"},
        {{"--", "-p"}, C::FileOpen, "-p", {}},
        {{"--help"}, C::ShowHelp, {}, {}},
        {{"-h"}, C::ShowHelp, {}, {}},
        {{"-h", "--help", "--stop-at", "0"}, C::ShowHelp, {}, {}},
        {{"-v"}, C::ShowVersion, {}, {}},
        {{"--version"}, C::ShowVersion, {}, {}},
        {{"a", "b"}, C::UsageError, {}, {}},
        {{"/p"}, C::UsageError, {}, {}},
        {{"/p", "a", "b"}, C::UsageError, {}, {}},
        {{"/pt", "world"}, C::UsageError, {}, {}},
        {{"/p", "/pt", "a", "b"}, C::UsageError, {}, {}},
        {{"--no-such-option"}, C::UsageError, {}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const CommandLineInfo info = ParseCommandLine(c.Arguments);
        EXPECT_EQ(info.ShellCommand, c.Command);
        EXPECT_EQ(info.FileName, c.File);
        EXPECT_EQ(info.PrinterName, c.Printer);
        // An error text has to be present for a usage error and absent for every other command.
        EXPECT_EQ(info.Error.isEmpty(), c.Command != C::UsageError);
    }
}

// The values the window shares with the runner give the runner's messages; the
// window's own options are checked against their ranges alike.
TEST(CommandLineParseTest, ReplayOptionsAreCheckedAsTheRunnerChecksThem)
{
    // Several values sit just past a limit: 4611686018427387903 and pbowl-limit=512 are accepted
    // in a later test, while 4611686018427387904 and 513 are refused here.
    const std::vector<QStringList> shared{
        {"--clock-start", "-1"},       {"--clock-start", "4611686018427387904"},
        {"--clock-start", "soon"},     {"--clock-start", "1", "--clock-start", "2"},
        {"--set", "step-interval=15"}, {"--set", "pbowl-limit=513"},
        {"--set", "cbowl-speed=0"},    {"--set", "nosuch=1"},
        {"--set", "pbowl-limit"},      {"--set", "pbowl-limit=1", "--set", "pbowl-limit=2"},
        {"--frame", "huge"},
    };
    for (const QStringList& arguments : shared) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        std::vector<std::string> args;
        for (const QString& argument : arguments) {
            args.push_back(argument.toStdString());
        }
        std::string runner;
        try {
            // The runner reports a refusal by throwing, so its message is taken from the
            // exception. If it accepted the arguments, `runner` would stay empty.
            OptionParser::Parse(args);
        } catch (const CliError& error) {
            runner = error.what();
        }
        const CommandLineInfo info = ParseCommandLine(arguments);
        EXPECT_EQ(info.ShellCommand, CommandLineInfo::UsageError);
        // Guards the comparison below: if both readers accepted the arguments, two empty messages
        // would be equal and hide it.
        EXPECT_FALSE(runner.empty());
        EXPECT_EQ(info.Error.toStdString(), runner);
    }

    // These texts are written out in full because the runner is not consulted for them. 2147483647
    // is the largest 32-bit signed number, so 2147483648 is the first value refused above the
    // range. The second pbowl-limit is found although cbowl-speed stands between the two, so
    // repeats are judged by setting name and not by neighbouring arguments. The print forms refuse
    // replay options.
    const struct {
        QStringList Arguments;
        QString Error;
    } own[] = {
        {{"--graph-scale", "200"},
         "--graph-scale: '200' is not a graph scale; it accepts 100, 300 or 600"},
        {{"--stop-at", "0"},
         "--stop-at: '0' is out of range; it accepts a whole number from 1 to 2147483647"},
        {{"--stop-at", "2147483648"},
         "--stop-at: '2147483648' is out of range; it accepts a whole number from 1 to "
         "2147483647"},
        {{"--start", "--start"}, "--start: given more than once"},
        {{"--set", "pbowl-limit=5", "--set", "cbowl-speed=2", "--set", "pbowl-limit=6"},
         "--set pbowl-limit: given more than once"},
        {{"/p", "world", "--start"}, "/p cannot be combined with --start."},
        {{"/pt", "world", "laser", "--clock-start", "1"},
         "/pt cannot be combined with --clock-start."},
    };
    for (const auto& c : own) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const CommandLineInfo info = ParseCommandLine(c.Arguments);
        EXPECT_EQ(info.ShellCommand, CommandLineInfo::UsageError);
        EXPECT_EQ(info.Error, c.Error);
    }
}

// The runner's reader refuses a second occurrence of each option that may be given
// once, whether it comes as the name or, for a switch, as its alias.
TEST(CommandLineParseTest, EachOnceOnlyOptionGivenTwiceIsRefused)
{
    for (const OptionSpec& spec : OptionTable::All()) {
        // Leaves out options the window does not take, operands, which are given without a name,
        // and options that may be repeated.
        if ((spec.Programs & PROGRAM_WINDOW) == 0 || spec.IsOperand() || spec.Repeatable) {
            continue;
        }
        const QString name = QString::fromUtf8(spec.Name);
        SCOPED_TRACE(name.toStdString());
        QStringList arguments;
        // Builds the option twice, with a value where it needs one: "--start --start", but
        // "--graph-scale V --graph-scale V". The value has to be a valid one, or the error would
        // be about the value and not the repetition.
        for (int i = 0; i < 2; ++i) {
            arguments.append(name);
            if (spec.TakesValue()) {
                arguments.append(QString::fromStdString(AcceptedValue(spec)));
            }
        }
        const CommandLineInfo info = ParseCommandLine(arguments);
        EXPECT_EQ(info.ShellCommand, CommandLineInfo::UsageError);
        EXPECT_EQ(info.Error, name + QStringLiteral(": given more than once"));
    }
}

TEST(CommandLineParseTest, ReplayOptionsCombineWithAFile)
{
    // Uses upper limits such as 512, 200 and 2147483647 together with a file, and mixes the
    // "--name=value" form with separate values.
    const CommandLineInfo info =
        ParseCommandLine({"world", "--clock-start=4611686018427387903", "--set", "pbowl-limit=512",
                          "--set", "step-interval=200", "--frame", "large", "--graph-scale", "100",
                          "--start", "--stop-at", "2147483647", "--fast"});
    // Stops the test with the parser's message, since the values below mean nothing after a
    // refusal.
    ASSERT_EQ(info.ShellCommand, CommandLineInfo::FileOpen) << info.Error.toStdString();
    EXPECT_EQ(info.FileName, QStringLiteral("world"));
    EXPECT_EQ(info.Replay.ClockStart, 4611686018427387903);
    ASSERT_EQ(info.Replay.Settings.size(), 2u);
    // Settings keep the order of the command line: pbowl-limit is entry 0 and step-interval, with
    // 200, is entry 1.
    EXPECT_EQ(info.Replay.Settings[0].Setting->Name, "pbowl-limit");
    EXPECT_EQ(info.Replay.Settings[1].Value, 200);
    EXPECT_EQ(info.Replay.FrameSize, FRAME_LARGE);
    EXPECT_EQ(info.Replay.GraphScale, GRAPH_SCALE_100);
    EXPECT_TRUE(info.Replay.Start);
    EXPECT_EQ(info.Replay.StopAt, 2147483647);
    EXPECT_TRUE(info.Replay.Fast);

    // The lower limits 0 and 1 are valid values and must not be taken for absent ones. Giving
    // --stop-at alone does not ask for a start either, so Start stays false.
    const CommandLineInfo none = ParseCommandLine({"--clock-start", "0", "--stop-at", "1"});
    EXPECT_EQ(none.ShellCommand, CommandLineInfo::FileNew);
    EXPECT_EQ(none.Replay.ClockStart, 0);
    EXPECT_EQ(none.Replay.StopAt, 1);
    EXPECT_FALSE(none.Replay.Start);
    EXPECT_FALSE(none.Replay.Fast);
}

// The help is built from the option table: its forms, then every option.
TEST(CommandLineParseTest, HelpListsTheFormsAndEveryOption)
{
    const QStringList lines = CommandLineHelp(QStringLiteral("pelloria")).split(u'\n');
    // The next check reads lines[0], so a help text that is too short has to end the test here.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Usage: pelloria [FILE] [--clock-start T]")))
        << lines[0].toStdString();
    // Each text is compared with a whole line, so the indentation and the column where
    // descriptions begin are checked too.
    for (const QString& expected : {
             QStringLiteral("       pelloria /p FILE"),
             QStringLiteral("       pelloria /pt FILE PRINTER [DRIVER [PORT]]"),
             QStringLiteral(
                 "  FILE               open FILE as the document; its contents are not read"),
             QStringLiteral("  /p, -p FILE        print FILE on the default printer and end"),
             QStringLiteral("  -h, --help         show this help and end"),
             QStringLiteral("  --graph-scale SCALE"),
             QStringLiteral("                     graph scale: 100, 300 or 600"),
         }) {
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    }
    // Ends at the first empty line, so the limit of 80 columns is applied only to the usage lines
    // at the top.
    for (auto line = lines.begin(); line != lines.end() && !line->isEmpty(); ++line) {
        EXPECT_LE(line->size(), 80) << line->toStdString();
    }
}

struct Outcome {
    // -1 remains if the program could not be started or did not end in time, and -2 stands for a
    // crash. Neither can be mistaken for the statuses 0, 1 and 2 that the tests expect.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// GoogleTest builds a new fixture for each test, so each test has its own temporary folder, and
// with it its own profile.
class CommandLineRunTest : public ::testing::Test {
protected:
    // Runs the program offscreen, with its profile in the temporary folder.
    // `unset` names variables taken out of the environment; `output` is a file
    // for standard output.
    Outcome Run(const QStringList& arguments, const QStringList& unset = {},
                const QString& output = {}, int timeoutMs = 60000)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           Dir.filePath(QStringLiteral("config")));
        // The removal comes after the inserts, so a test can also take out QT_QPA_PLATFORM, which
        // was set just above.
        for (const QString& name : unset) {
            environment.remove(name);
        }
        program.setProcessEnvironment(environment);
        if (!output.isEmpty()) {
            // Output sent to a file no longer passes through the pipe, so `Out` stays empty in
            // that case.
            program.setStandardOutputFile(output);
        }
        program.start(QStringLiteral(PELLORIA_PROGRAM), arguments);
        Outcome outcome;
        // False on a timeout and also if the program never started. The child is killed and waited
        // for before `program` is destroyed, and the outcome keeps its default of -1.
        if (!program.waitForFinished(timeoutMs)) {
            program.kill();
            program.waitForFinished();
            return outcome;
        }
        // After a crash exitCode() has no meaning, so a number of its own takes its place.
        outcome.ExitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
        outcome.Out = QString::fromLocal8Bit(program.readAllStandardOutput());
        outcome.Err = QString::fromLocal8Bit(program.readAllStandardError());
        return outcome;
    }

    // Returns the full path. The file is closed when `file` goes out of scope, so the content is
    // on disk before a child process looks at it.
    QString WriteFile(const QString& name)
    {
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
        return file.fileName();
    }

    // A named pipe with no writer: opening it for reading would wait for one.
    QString Fifo()
    {
        const QString path = Dir.filePath(QStringLiteral("fifo"));
        // The path is asked for more than once in a test, as argument and as expected text, and
        // mkfifo fails on a name that already exists.
        if (!QFileInfo::exists(path)) {
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        return path;
    }

    // Holds the profile, the test files and the pipe, and deletes them when the fixture is
    // destroyed.
    QTemporaryDir Dir;
};

TEST_F(CommandLineRunTest, HelpAndVersionAnswerOnStandardOutput)
{
    const Outcome version = Run({QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, QStringLiteral("Pelloria " PELLORIA_VERSION "\n"));
    const Outcome help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: pelloria")));
}

TEST_F(CommandLineRunTest, FailuresEndWithTheirStatus)
{
    const QString file = WriteFile(QStringLiteral("world"));
    // The first four rows are usage errors with status 2; in the others the file or the printer is
    // at fault, with status 1. The folder and the pipe exist but are refused all the same. A
    // program that opened the pipe for reading would hang until Run gives up after 60 seconds, and
    // the status would be -1 instead of 1.
    const struct {
        QStringList Arguments;
        int ExitCode;
        QString ErrorMentions;
    } cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b")}, 2, QStringLiteral("--help")},
        {{QStringLiteral("/p")}, 2, QStringLiteral("/p")},
        {{QStringLiteral("--stop-at"), QStringLiteral("0")}, 2, QStringLiteral("--stop-at")},
        {{QStringLiteral("/p"), file, QStringLiteral("--start")}, 2, QStringLiteral("--start")},
        {{Dir.filePath(QStringLiteral("missing"))}, 1, Dir.filePath(QStringLiteral("missing"))},
        {{Dir.path()}, 1, Dir.path()},
        {{Fifo()}, 1, Fifo()},
        {{QStringLiteral("/p"), Dir.filePath(QStringLiteral("missing"))},
         1,
         Dir.filePath(QStringLiteral("missing"))},
        {{QStringLiteral("/pt"), file, QStringLiteral("pelloria-no-such-printer")},
         1,
         QStringLiteral("pelloria-no-such-printer")},
        {{QStringLiteral("-pt"), file, QStringLiteral("pelloria-no-such-printer"),
          QStringLiteral("driver"), QStringLiteral("port")},
         1,
         QStringLiteral("pelloria-no-such-printer")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const Outcome outcome = Run(c.Arguments);
        EXPECT_EQ(outcome.ExitCode, c.ExitCode);
        // Only a part of the message is required here: the option, path or printer at fault, or
        // the hint at --help.
        EXPECT_TRUE(outcome.Err.contains(c.ErrorMentions)) << outcome.Err.toStdString();
    }
}

// Only the program's own messages appear, one line each, and no failure aborts.
TEST_F(CommandLineRunTest, FailuresToStartSayWhyInOneLine)
{
    // Run selects the offscreen platform, which needs no display, so that variable has to go along
    // with the two that name a display.
    const QStringList noDisplay{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                                QStringLiteral("WAYLAND_DISPLAY")};
    // A -platform argument takes precedence over the QT_QPA_PLATFORM that Run sets. /dev/full can
    // be opened, but writing to it fails as on a full disk, so these rows reach the error path for
    // output. The "*" in an expected text stands for the reason, whose wording may vary with the
    // system.
    const struct {
        QStringList Arguments;
        QStringList Unset;
        QString Output;
        QString Error;
    } cases[] = {
        {{QStringLiteral("-platform"), QStringLiteral("bogus")},
         {},
         {},
         QStringLiteral("pelloria: cannot open a window: the display platform 'bogus' could not "
                        "be started")},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-display"),
          QStringLiteral(":4093")},
         {},
         {},
         QStringLiteral("pelloria: cannot open a window: the display platform 'xcb' could not "
                        "be started (could not connect to display :4093)")},
        {{},
         noDisplay,
         {},
         QStringLiteral("pelloria: cannot open a window: there is no display (DISPLAY is not "
                        "set)")},
        {{QString()}, {}, {}, QStringLiteral("pelloria:  を開けません。 *")},
        {{QStringLiteral("--help")},
         {},
         QStringLiteral("/dev/full"),
         QStringLiteral("pelloria: cannot write standard output: *")},
        {{QStringLiteral("--version")},
         {},
         QStringLiteral("/dev/full"),
         QStringLiteral("pelloria: cannot write standard output: *")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const Outcome outcome = Run(c.Arguments, c.Unset, c.Output);
        EXPECT_EQ(outcome.ExitCode, 1);
        // The message ends with a line break, which would otherwise yield an empty last part and a
        // count of 2.
        const QStringList lines = outcome.Err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << outcome.Err.toStdString();
        // fromWildcard anchors the pattern at both ends, so the whole line has to match and not
        // just a part of it.
        EXPECT_TRUE(QRegularExpression::fromWildcard(c.Error).match(lines[0]).hasMatch())
            << lines[0].toStdString();
    }
}

TEST_F(CommandLineRunTest, PrintWithoutAPrinterSaysSo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer; the test would print on it";
    }
    const Outcome outcome = Run({QStringLiteral("/p"), WriteFile(QStringLiteral("world"))});
    EXPECT_EQ(outcome.ExitCode, 1);
    // プリンタ must appear in the message, so status 1 for some other reason, such as a file that
    // cannot be opened, is not enough.
    EXPECT_TRUE(outcome.Err.contains(QStringLiteral("プリンタ"))) << outcome.Err.toStdString();
}

TEST_F(CommandLineRunTest, AFileThatOpensKeepsTheProgramRunning)
{
    // Run is not used because it treats a program that does not end as a failure, while here that
    // is the result wanted. The environment is therefore set up again in the same way.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PELLORIA_PROGRAM), {WriteFile(QStringLiteral("world"))});
    // Needed for the next check: waitForFinished also returns false for a process that never
    // started, which would look like one that keeps running.
    ASSERT_TRUE(program.waitForStarted());
    // The wait is meant to time out: after 1.5 seconds the program still runs, so it neither
    // refused the file nor crashed.
    EXPECT_FALSE(program.waitForFinished(1500));
    // The program would not end by itself. Waiting after the kill lets the process finish before
    // `program` is destroyed, and what it wrote can still be read.
    program.kill();
    program.waitForFinished();
    // The program's own messages begin with this prefix. Only they are ruled out, so a warning
    // from Qt or the system does not fail the test.
    EXPECT_FALSE(program.readAllStandardError().contains("pelloria:"));
}

} // namespace
} // namespace pelloria::test
