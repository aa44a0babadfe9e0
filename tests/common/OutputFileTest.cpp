#include "OutputFile.h"
#include "CliError.h"
#include "ScratchDirFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <streambuf>
#include <thread>

namespace pelloria {
namespace {

// An output whose system calls fail on demand, or write only a few bytes at a
// time and are interrupted now and then, as a slow pipe or a signal makes them.
class FaultyOutput : public OutputFile {
public:
    using OutputFile::OutputFile;

    std::size_t WriteFailsAfter = SIZE_MAX;
    int WriteError = 0;
    int SyncError = 0;
    int RenameError = 0;
    bool Trickle = false;

protected:
    std::int64_t SystemWrite(int descriptor, const char* data, std::size_t size) override
    {
        if (Trickle && ++Calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        if (Written + size > WriteFailsAfter) {
            errno = WriteError;
            return -1;
        }
        const std::size_t part = Trickle ? std::min<std::size_t>(size, 7) : size;
        const std::int64_t done = OutputFile::SystemWrite(descriptor, data, part);
        Written += static_cast<std::size_t>(std::max<std::int64_t>(done, 0));
        return done;
    }
    int SystemSync(int descriptor) override
    {
        if (SyncError != 0) {
            errno = SyncError;
            return -1;
        }
        return OutputFile::SystemSync(descriptor);
    }
    int SystemRename(const char* from, const char* to) override
    {
        if (RenameError != 0) {
            errno = RenameError;
            return -1;
        }
        return OutputFile::SystemRename(from, to);
    }

private:
    std::size_t Written = 0;
    int Calls = 0;
};

// Text bigger than the writer's buffer, so that it is written in several parts.
std::string LongText()
{
    std::string text;
    for (int row = 0; row < 20000; ++row) {
        text += std::to_string(row) + ",20,5\n";
    }
    return text;
}

class OutputFileTest : public test::ScratchDirFixture {
protected:
    void Put(const std::string& name, const std::string& text) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    // Writes `text` in rows and commits; the error's message, or "" on success.
    static std::string WriteAndCommit(OutputFile& output, const std::string& text)
    {
        try {
            output.Open();
            for (std::size_t at = 0; at < text.size(); at += 4096) {
                output.Write(std::string_view(text).substr(at, 4096));
            }
            output.Commit();
        } catch (const CliError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(OutputFileTest, AFailureKeepsTheOldFileAndLeavesNoOther)
{
    const struct {
        const char* Name;
        std::size_t WriteFailsAfter;
        int WriteError;
        int SyncError;
        int RenameError;
        const char* Reason;
    } cases[] = {
        {"first write", 0, ENOSPC, 0, 0, "No space left on device"},
        {"a later write", 70000, ENOSPC, 0, 0, "No space left on device"},
        {"the last write, at commit", 200000, EDQUOT, 0, 0, "Disk quota exceeded"},
        {"sync", SIZE_MAX, 0, EIO, 0, "Input/output error"},
        {"rename", SIZE_MAX, 0, 0, EACCES, "Permission denied"},
    };
    const std::string text = LongText();
    ASSERT_GT(text.size(), 200000u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Put("out.csv", "old\n");
        FaultyOutput output("--csv", PathOf("out.csv"));
        output.WriteFailsAfter = c.WriteFailsAfter;
        output.WriteError = c.WriteError;
        output.SyncError = c.SyncError;
        output.RenameError = c.RenameError;
        EXPECT_EQ(WriteAndCommit(output, text),
                  "--csv: cannot write '" + PathOf("out.csv") + "': " + c.Reason);
        EXPECT_EQ(Read("out.csv"), "old\n");
        EXPECT_EQ(Entries(), QStringList{"out.csv"});
    }
}

TEST_F(OutputFileTest, ShortAndInterruptedWritesStillWriteEverything)
{
    const std::string text = LongText();
    FaultyOutput output("--csv", PathOf("out.csv"));
    output.Trickle = true;
    EXPECT_EQ(WriteAndCommit(output, text), "");
    EXPECT_EQ(Read("out.csv"), text);
    EXPECT_EQ(Entries(), QStringList{"out.csv"});
}

TEST_F(OutputFileTest, ReplacesTheTargetOfALinkAndKeepsItsMode)
{
    Put("real.json", "old\n");
    ASSERT_EQ(::chmod(PathOf("real.json").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.json", PathOf("link.json").c_str()), 0);
    OutputFile output("--state", PathOf("link.json"));
    EXPECT_EQ(WriteAndCommit(output, "new\n"), "");

    struct stat link {};
    ASSERT_EQ(::lstat(PathOf("link.json").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    struct stat real {};
    ASSERT_EQ(::stat(PathOf("real.json").c_str(), &real), 0);
    EXPECT_EQ(real.st_mode & 07777, 0640u);
    EXPECT_EQ(Read("real.json"), "new\n");
    EXPECT_EQ(Entries(), (QStringList{"link.json", "real.json"}));
}

TEST_F(OutputFileTest, UncommittedOrUnopenableOutputsLeaveNothing)
{
    Put("kept.csv", "old\n");
    {
        OutputFile output("--csv", PathOf("kept.csv"));
        output.Open();
        output.Write(LongText());
    }
    EXPECT_EQ(Read("kept.csv"), "old\n");

    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder"));
    OutputFile folder("--state", PathOf("folder"));
    EXPECT_EQ(WriteAndCommit(folder, "x"),
              "--state: cannot write '" + PathOf("folder") + "': it is a directory");
    OutputFile missing("--png", PathOf("missing/p.png"));
    EXPECT_EQ(WriteAndCommit(missing, "x"),
              "--png: cannot write '" + PathOf("missing/p.png") + "': No such file or directory");
    EXPECT_EQ(Entries(), (QStringList{"folder", "kept.csv"}));
}

// A stream buffer that fails as the C library's does: errno set, nothing taken.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(bool failWrite, bool failSync) : FailWrite(failWrite), FailSync(failSync) {}
    std::string Text;

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        if (FailWrite) {
            errno = EPIPE;
            return 0;
        }
        Text.append(data, static_cast<std::size_t>(size));
        return size;
    }
    int sync() override
    {
        if (FailSync) {
            errno = ENOSPC;
            return -1;
        }
        return 0;
    }

private:
    bool FailWrite;
    bool FailSync;
};

TEST(OutputFileStream, EveryWriteAndTheFinalFlushAreChecked)
{
    const struct {
        bool FailWrite;
        bool FailSync;
        std::string Message;
    } cases[] = {
        {false, false, ""},
        {true, false, "--csv: cannot write standard output: Broken pipe"},
        {false, true, "--csv: cannot write standard output: No space left on device"},
    };
    for (const auto& c : cases) {
        FailingBuffer buffer(c.FailWrite, c.FailSync);
        std::ostream stream(&buffer);
        OutputFile output("--csv", "-", &stream);
        std::string message;
        try {
            output.Write("step,pbowls,cbowls\n");
            output.Commit();
        } catch (const CliError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(buffer.Text, c.FailWrite ? "" : "step,pbowls,cbowls\n");
    }
}

// Devices, pipes and the names of open descriptors are written, never replaced.
// As root a node of its own is used: a writer that replaced devices would
// otherwise replace the system's.
TEST_F(OutputFileTest, AFullDeviceFailsAndStaysADevice)
{
    std::string full = PathOf("full");
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        full = "/dev/full";
    }
    OutputFile output("--state", full);
    EXPECT_EQ(WriteAndCommit(output, "{}\n"),
              "--state: cannot write '" + full + "': No space left on device");
    struct stat info {};
    ASSERT_EQ(::stat(full.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(OutputFileTest, ADeviceNodeIsWrittenInPlace)
{
    const std::string node = PathOf("null");
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device node needs root (mknod: " << std::strerror(errno) << ")";
    }
    OutputFile output("--csv", node);
    EXPECT_EQ(WriteAndCommit(output, LongText()), "");
    struct stat info {};
    ASSERT_EQ(::stat(node.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(Entries(), QStringList{"null"});
}

TEST_F(OutputFileTest, APipeWithAReaderGetsEverything)
{
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = test::ReadFile(fifo); });
    const std::string text = LongText();
    OutputFile output("--csv", fifo);
    EXPECT_EQ(WriteAndCommit(output, text), "");
    reader.join();
    EXPECT_EQ(received, text);
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Entries(), QStringList{"fifo"});
}

TEST_F(OutputFileTest, ADescriptorNameWritesToThatDescriptor)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    for (const std::string& name :
         {"/dev/fd/" + std::to_string(ends[1]), "/proc/self/fd/" + std::to_string(ends[1])}) {
        OutputFile output("--state", name);
        EXPECT_EQ(WriteAndCommit(output, name + "\n"), "");
    }
    ::close(ends[1]);
    std::string received(256, '\0');
    received.resize(static_cast<std::size_t>(::read(ends[0], received.data(), received.size())));
    ::close(ends[0]);
    EXPECT_EQ(received, "/dev/fd/" + std::to_string(ends[1]) + "\n/proc/self/fd/" +
                            std::to_string(ends[1]) + "\n");

    OutputFile closed("--state", "/dev/fd/999");
    EXPECT_EQ(WriteAndCommit(closed, "x"),
              "--state: cannot write '/dev/fd/999': Bad file descriptor");
}

} // namespace
} // namespace pelloria
