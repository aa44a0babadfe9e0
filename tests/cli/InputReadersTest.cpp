// SPDX-License-Identifier: MIT
#include "ScratchDirFixture.h"
#include "files/LineReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using pelloria::LineReader;
using pelloria::test::ScratchDirFixture;

namespace {

// Checks how input is read line by line under a length limit, first in the reader itself and then
// through the whole program. The LineReader tests feed it from lambdas that stand in for a file,
// with short reads or with input that never ends. The ProgramInput tests start the simulator as a
// child process in a scratch folder, with a time limit and if need be a memory limit, and compare
// its exit status, its error text and the files left behind. A pipe that nobody writes to shows up
// as a run that did not finish.
struct LinesCase {
    std::string Text;
    std::size_t Longest;
    std::vector<std::string> Lines;
    LineReader::Result Last;
};

// Lines come out whole whatever size the reads have, a last line may lack its
// newline, and a line longer than allowed stops the reader.
TEST(LineReader, CutsLinesAcrossReadsOfAnySize)
{
    // The limit of 8 counts the newline: "1234567\n" is 8 bytes and passes, "12345678\n" is 9 and
    // is refused, while "12345678" at the end of the input is 8 and passes.
    const LinesCase cases[] = {
        {"", 8, {}, LineReader::Result::End},
        {"a\nbc\n\ndef", 8, {"a\n", "bc\n", "\n", "def"}, LineReader::Result::End},
        {"1234567\n12345678\n", 8, {"1234567\n"}, LineReader::Result::TooLong},
        {"12345678", 8, {"12345678"}, LineReader::Result::End},
        {"ab\n123456789", 8, {"ab\n"}, LineReader::Result::TooLong},
    };
    for (const LinesCase& c : cases) {
        // The last size is larger than the text, so there the chunk never limits a read.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, c.Text.size() + 1}) {
            std::string_view rest = c.Text;
            LineReader reader(
                [&rest, chunk](char* buffer, std::size_t size) {
                    // Once the text is used up the count is 0, which tells the reader that the
                    // input has ended. With chunks of 3, the second case arrives as "a\nb",
                    // "c\n\n", "def" and then 0 bytes.
                    const std::size_t count = std::min({size, chunk, rest.size()});
                    std::memcpy(buffer, rest.data(), count);
                    rest.remove_prefix(count);
                    return count;
                },
                c.Longest);
            std::vector<std::string> lines;
            std::string_view line;
            LineReader::Result result;
            while ((result = reader.Next(line)) == LineReader::Result::Line) {
                lines.emplace_back(line);
            }
            EXPECT_EQ(lines, c.Lines) << c.Text << " read " << chunk << " bytes at a time";
            EXPECT_EQ(result, c.Last) << c.Text << " read " << chunk << " bytes at a time";
        }
    }
}

// Input without end, as a device gives: refused after a bounded read.
TEST(LineReader, ReadsNoMoreThanOneLineAheadOfEndlessInput)
{
    std::size_t pulled = 0;
    LineReader reader(
        [&pulled](char* buffer, std::size_t size) {
            std::memset(buffer, 'x', size);
            pulled += size;
            return size;
        },
        4096);
    std::string_view line;
    EXPECT_EQ(reader.Next(line), LineReader::Result::TooLong);
    // The source never returns 0, so Next can end only by the length check. The bound of 131072
    // bytes leaves room for reads larger than the 4096-byte line limit.
    EXPECT_LE(pulled, std::size_t{2 * 65536});
}

// Status means something only when Finished is true; a program killed at the time limit has no
// exit code of its own.
struct ProgramResult {
    bool Finished;
    int Status;
    std::string Err;
};

// The runner reading files it is given, in a scratch folder.
class ProgramInput : public ScratchDirFixture {
protected:
    // With `kilobytes`, under a limit of that much address space.
    ProgramResult RunProgram(const QStringList& args, int kilobytes = 0)
    {
        QProcess process;
        process.setWorkingDirectory(Dir.path());
        if (kilobytes > 0) {
            // The shell sets the limit and then becomes the program through exec, so the exit code
            // and error text are the program's. The path arrives as $0 and the arguments as "$@",
            // which spares them any quoting. If ulimit fails, the program is not started.
            process.start(QStringLiteral("/bin/sh"),
                          QStringList{"-c",
                                      QString("ulimit -v %1 && exec \"$0\" \"$@\"").arg(kilobytes),
                                      QStringLiteral(PELLORIA_SIM_PATH)} +
                              args);
        } else {
            process.start(QStringLiteral(PELLORIA_SIM_PATH), args);
        }
        // False after 20 seconds, which is how a hang on a pipe is noticed, and also when the
        // program could not be started. The second wait lets the killed child end before the
        // QProcess is destroyed.
        const bool finished = process.waitForFinished(20000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        return {finished, process.exitCode(), process.readAllStandardError().toStdString()};
    }

    void MakePipe(const std::string& name)
    {
        // A failed ASSERT in a helper returns from the helper alone, so the calling test records
        // the failure but goes on.
        ASSERT_EQ(::mkfifo(PathOf(name).c_str(), 0600), 0) << std::strerror(errno);
    }
};

// Two runs, one for each limit. The paths are relative, so they land in the scratch folder that
// RunProgram makes the working directory, and messages quote them in this short form.
const QStringList Sweep = {"--sweep", "pbowl-limit=1,2", "--steps", "20",        "--clock-start",
                           "1",       "--summary",       "s.csv",   "--csv-dir", "runs"};

// GCC and clang say in different ways that AddressSanitizer is on.
#if defined(__SANITIZE_ADDRESS__)
#define PELLORIA_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLORIA_ADDRESS_SANITIZED 1
#endif
#endif

// A part that claims the most runs a sweep has, then a gigabyte without a newline
// (a sparse file): refused at its first long line, within 300 MB of address space,
// rather than read whole.
TEST_F(ProgramInput, APartIsRefusedAtTheFirstLineThatCannotBelong)
{
#ifdef PELLORIA_ADDRESS_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    const std::string head = "#pelloria-sweep-part fingerprint=0 shard=0/1 runs=1000000\n"
                             "run,replicate\n";
    QFile part(Dir.filePath("part.csv"));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(head.data(), static_cast<qint64>(head.size()));
    // Growing the file writes no data: what follows the two header lines reads as zero bytes up to
    // 1073741824, with no newline among them.
    ASSERT_TRUE(part.resize(qint64{1} << 30));
    part.close();

    // 300000 kilobytes is less than a third of the part's size, so a program that held the whole
    // file in memory could not get as far as the message expected below.
    const ProgramResult result = RunProgram({"--merge", "--summary", "s.csv", "part.csv"}, 300000);
    ASSERT_TRUE(result.Finished);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, "pelloria-sim: --merge: 'part.csv' is not a part of a sharded sweep (a "
                          "line is longer than 4096 bytes); parts are the --summary files of runs "
                          "with --shard\n");
    EXPECT_EQ(Entries(), QStringList{"part.csv"});
}

// A named pipe where the runner reads a file: nothing ever writes to it, so a
// reader that opens it waits for ever.
TEST_F(ProgramInput, AHistoryAManifestOrAPartThatIsAPipeIsRefused)
{
    // A complete sweep comes first, so that --resume finds a folder of its own in which just one
    // history has been swapped for a pipe.
    ASSERT_EQ(RunProgram(Sweep).Status, 0);
    const std::string summary = Read("s.csv");
    ASSERT_TRUE(QFile::remove(Dir.filePath("runs/pbowl-limit-2_rep-0.csv")));
    MakePipe("runs/pbowl-limit-2_rep-0.csv");
    const ProgramResult resumed = RunProgram(Sweep + QStringList{"--resume"});
    ASSERT_TRUE(resumed.Finished) << "--resume waits on a named pipe";
    EXPECT_EQ(resumed.Status, 2);
    EXPECT_EQ(resumed.Err, "pelloria-sim: --resume: 'runs/pbowl-limit-2_rep-0.csv' is not a "
                           "regular file; remove it or use another directory\n");
    EXPECT_EQ(Read("s.csv"), summary);

    // Starts over with an empty runs folder, so that this time the manifest, which is read before
    // the histories, is the pipe.
    ASSERT_TRUE(QDir(Dir.filePath("runs")).removeRecursively());
    ASSERT_TRUE(QFile::remove(Dir.filePath("s.csv")));
    ASSERT_TRUE(QDir(Dir.path()).mkdir("runs"));
    MakePipe("runs/sweep.json");
    MakePipe("part.csv");
    const struct {
        QStringList Args;
        std::string Err;
    } cases[] = {
        {Sweep, "pelloria-sim: --csv-dir: cannot read 'runs/sweep.json': not a regular file; use "
                "another directory\n"},
        {Sweep + QStringList{"--resume"},
         "pelloria-sim: --csv-dir: cannot read 'runs/sweep.json': not a regular file; use "
         "another directory\n"},
        {{"--merge", "--summary", "s.csv", "part.csv"},
         "pelloria-sim: --merge: cannot read 'part.csv': not a regular file\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = RunProgram(c.Args);
        ASSERT_TRUE(result.Finished) << c.Args.join(' ').toStdString() << " waits on a named pipe";
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, c.Err);
        // No summary and no history may appear. The pipes have to stay in any case, since the next
        // case reads them again.
        EXPECT_EQ(Entries(), (QStringList{"part.csv", "runs"}));
        EXPECT_EQ(Entries("runs"), QStringList{"sweep.json"});
    }
}

} // namespace
