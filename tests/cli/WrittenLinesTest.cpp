// SPDX-License-Identifier: MIT
// What the programs write for another program to read: the page's command line
// for the runner, and the report's shell command line. Each is read back by the
// program it is written for, and gives what it names.
#include "CliFixture.h"
#include "analysis/ShellCommandLine.h"
#include "model/ArenaBounds.h"
#include "web/PageRun.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <sstream>

using namespace pelloria;
using pelloria::test::CliFixture;

namespace {

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> split;
    for (std::string word; words >> word;) {
        split.push_back(word);
    }
    return split;
}

// The runner, given the page's command line in the page's own words, writes the
// history the page shows, whatever the user did on the page first.
TEST_F(CliFixture, ThePagesCommandLineRunsInTheRunnerAsThePageRan)
{
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Address;
        std::function<void(PageRun&)> Act;
    } cases[] = {
        {"clock start only", {{"clock-start", "1700000035"}}, [](PageRun&) {}},
        {"settings and an arena size given",
         {{"clock-start", "1700000007"}, {"set", "pbowl-limit=80"}, {"frame", "small"}},
         [](PageRun&) {}},
        {"a new arena size, then steps",
         {{"clock-start", "1700000041"}},
         [](PageRun& run) {
             run.RunSteps(40);
             run.SetFrame(FRAME_LARGE);
         }},
        {"settings OK",
         {{"clock-start", "1700000041"}},
         [](PageRun& run) {
             ASSERT_FALSE(run.ApplyFields({"cbowl-speed", "pbowl-speed"}, {"5", "2"}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PageRun page;
        for (const auto& [name, value] : c.Address) {
            page.Read(name, value);
        }
        page.Begin();
        c.Act(page);
        page.RunSteps(250);

        std::vector<std::string> args = Words(page.Command());
        ASSERT_FALSE(args.empty());
        EXPECT_EQ(args.front(), PELLORIA_SIM_PROGRAM);
        args.erase(args.begin());
        // The history into this test's folder, under the name the page gave it.
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == "--csv") {
                args[i + 1] = PathOf(args[i + 1]);
            }
        }
        const auto result = Run(args);
        ASSERT_EQ(result.Status, 0) << page.Command() << "\n" << result.Err;
        EXPECT_EQ(Read(page.HistoryFileName()), page.Csv()) << page.Command();
    }
}

// The report's command line, read back by a POSIX shell, gives the very words it
// was made of: blanks, quotes, a shell's special characters, non-ASCII text and an
// empty word alike.
TEST(ShellCommandLine, AShellReadsBackTheWordsItWasMadeOf)
{
    const std::vector<std::string> words = {
        "--clock-start", "1700000000",     "--summary", "my runs/s.csv", "--report", "it's.html",
        "--csv-dir",     "$HOME`date`\\x", "--set",     "pbowl-limit=5", "",         "a\"b*?[c]",
        "--plot",        "größe;|&<>.svg", "#comment",  "~user",         "tab\there"};
    const std::string line = ShellCommandLine::Text(words);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The shell prints each word it reads after the program's name, each ended by
    // a NUL, in an empty folder where no pattern can match a file.
    QProcess shell;
    shell.setWorkingDirectory(folder.path());
    shell.start("/bin/sh", {"-c", QString::fromStdString("set -- " + line +
                                                         "; shift; printf '%s\\0' \"$@\"")});
    ASSERT_TRUE(shell.waitForFinished(10000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QByteArray out = shell.readAllStandardOutput();
    std::vector<std::string> read;
    std::string word;
    for (const char c : out) {
        if (c == '\0') {
            read.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    EXPECT_EQ(read, words) << line;
    EXPECT_EQ(line.rfind(std::string(PELLORIA_SIM_PROGRAM) + " ", 0), 0u) << line;
}

} // namespace
