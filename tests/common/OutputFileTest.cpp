// SPDX-License-Identifier: MIT
#include "files/OutputFile.h"
#include "base/CliError.h"
#include "files/GrowingFile.h"
#include "files/OutputFolder.h"

#include "ScratchDirFixture.h"
#include <atomic>

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <thread>
#include <vector>

namespace pelloria {
namespace {

// An output whose system calls fail on demand, or write only a few bytes at a
// time and are interrupted now and then, as a slow pipe or a signal makes them.
template <class Output> class Faulty : public Output {
public:
    using Output::Output;

    // The total number of bytes allowed; a write that would go past it fails whole. 0 fails the
    // first write that carries data, and SIZE_MAX lets all of them through.
    std::size_t WriteFailsAfter = SIZE_MAX;
    int WriteError = 0;
    // The sync that fails, counted from 0, and its error.
    int SyncFailsAt = 0;
    // 0 turns sync failures off, whatever SyncFailsAt says.
    int SyncError = 0;
    int RenameError = 0;
    int FolderSyncError = 0;
    // The folders whose sync was asked for.
    std::vector<std::string> FolderSyncs;
    // Makes each write take at most 7 bytes and every third call fail with EINTR.
    bool Trickle = false;

protected:
    // The interruption is decided first, then the byte limit, and only then does the real write
    // run, so a simulated failure never leaves bytes behind.
    std::int64_t SystemWrite(int descriptor, const char* data, std::size_t size) override
    {
        // Calls counts only while Trickle is on, because && stops at a false left side; the calls
        // numbered 3, 6, 9 and so on are interrupted.
        if (Trickle && ++Calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        if (Written + size > WriteFailsAfter) {
            errno = WriteError;
            return -1;
        }
        // A caller with 20 bytes sees 7, 7, an interruption and then 6, so it has to go on from
        // where the last write stopped.
        const std::size_t part = Trickle ? std::min<std::size_t>(size, 7) : size;
        const std::int64_t done = Output::SystemWrite(descriptor, data, part);
        // A failed real write returns -1, which as an unsigned number would ruin the total, so it
        // counts as 0.
        Written += static_cast<std::size_t>(std::max<std::int64_t>(done, 0));
        return done;
    }
    int SystemSync(int descriptor) override
    {
        // The old count is compared, so SyncFailsAt = 2 fails the third sync and no other. Syncs
        // made before SyncError is set are not counted.
        if (SyncError != 0 && Syncs++ == SyncFailsAt) {
            errno = SyncError;
            return -1;
        }
        return Output::SystemSync(descriptor);
    }
    int SystemRename(const char* from, const char* to) override
    {
        // Fails before the real rename, so the target still has its old content when the error is
        // reported.
        if (RenameError != 0) {
            errno = RenameError;
            return -1;
        }
        return Output::SystemRename(from, to);
    }
    int SystemSyncFolderOf(const std::string& path) override
    {
        // Recorded before the failure is decided, so a failing sync is listed as well.
        FolderSyncs.push_back(path);
        if (FolderSyncError != 0) {
            errno = FolderSyncError;
            return -1;
        }
        return Output::SystemSyncFolderOf(path);
    }

private:
    std::size_t Written = 0;
    int Calls = 0;
    // A folder's files are synced on several threads.
    std::atomic<int> Syncs = 0;
};

using FaultyOutput = Faulty<OutputFile>;
using FaultyFolder = Faulty<OutputFolder>;
using FaultyGrowing = Faulty<GrowingFile>;

// Text bigger than the writer's buffer, so that it is written in several parts.
std::string LongText()
{
    // The rows add up to 208,890 bytes, which is what lets a limit of 200,000 strike near the end
    // of the text.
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
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Put returns.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    unsigned ModeOf(const std::string& name) const
    {
        // stat follows links, so for a link this gives the mode of what it names. If stat fails, a
        // failure is recorded and the zeroed struct gives 0.
        struct stat info {};
        EXPECT_EQ(::stat(PathOf(name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    }
    bool IsLink(const std::string& name) const
    {
        struct stat info {};
        // True also for a link whose target does not exist; a missing name gives false.
        return ::lstat(PathOf(name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }
    // Writes `text` in rows and commits; the error's message, or "" on success.
    static std::string WriteAndCommit(OutputFile& output, const std::string& text)
    {
        // Opening, writing and committing share one try, so the message may come from whichever of
        // them failed first.
        try {
            output.Open();
            for (std::size_t at = 0; at < text.size(); at += 4096) {
                // substr cuts the last piece short: LongText goes out as 50 pieces of 4096 bytes
                // and one of 4090. An empty text writes nothing and is still committed.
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
    // Each row breaks a single stage and leaves the others working: 0 means no error and SIZE_MAX
    // no limit on writing.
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
    // Guards the row that fails after 200,000 bytes: with a shorter text it would never fail.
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
        // The output object is still alive here, so the failed commit itself must have removed the
        // temporary file, not the destructor.
        EXPECT_EQ(Entries(), QStringList{"out.csv"});
    }
}

TEST_F(OutputFileTest, ShortAndInterruptedWritesStillWriteEverything)
{
    const std::string text = LongText();
    FaultyOutput output("--csv", PathOf("out.csv"));
    // With at most 7 bytes a call, the 208,890 bytes need at least 29,842 writes, and the
    // interruptions come on top.
    output.Trickle = true;
    EXPECT_EQ(WriteAndCommit(output, text), "");
    EXPECT_EQ(Read("out.csv"), text);
    EXPECT_EQ(Entries(), QStringList{"out.csv"});
}

TEST_F(OutputFileTest, ReplacesTheTargetOfALinkAndKeepsItsMode)
{
    Put("real.json", "old\n");
    // A mode set by hand, so a replacement that did not carry it over would show below unless the
    // umask happened to give the same.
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

// A staged output is written by name, as libav writes a movie or a writer fills a
// folder with frames; the message is "" on success.
std::string StageAndCommit(OutputFile& output, const std::string& text)
{
    try {
        output.Open();
        // The stream is a temporary and closes at the end of this statement. Bytes still in its
        // buffer at Commit would be missing from the finished file.
        std::ofstream(output.StagedPath(), std::ios::binary) << text;
        output.Commit();
    } catch (const CliError& error) {
        return error.what();
    }
    return "";
}

std::string StageAndCommit(OutputFolder& output, const std::vector<std::string>& files)
{
    try {
        output.Open();
        for (const std::string& name : files) {
            // Each file holds its own name as content, so a reader can tell that the right file
            // arrived.
            std::ofstream(output.StagedPath() + "/" + name, std::ios::binary) << name;
        }
        output.Commit();
    } catch (const CliError& error) {
        return error.what();
    }
    return "";
}

// A rename is durable only once the folder holding the new name is synced; a
// failure there is reported, though the new file is in place.
TEST_F(OutputFileTest, TheFolderIsSyncedAfterTheRename)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("frames"));
    FaultyOutput file("--csv", PathOf("out.csv"));
    FaultyFolder folder("--frames", PathOf("frames"));
    EXPECT_EQ(WriteAndCommit(file, "new\n"), "");
    EXPECT_EQ(StageAndCommit(folder, {"frame-0.png"}), "");
    // Exactly one sync, asked for with the output's own path, from which the folder is worked out.
    EXPECT_EQ(file.FolderSyncs, std::vector<std::string>{PathOf("out.csv")});
    EXPECT_EQ(folder.FolderSyncs, std::vector<std::string>{PathOf("frames")});

    FaultyOutput failing("--state", PathOf("s.json"));
    failing.FolderSyncError = EIO;
    // The wording differs from "cannot write" because the rename has already happened; the new
    // content is checked below.
    EXPECT_EQ(WriteAndCommit(failing, "new\n"),
              "--state: '" + PathOf("s.json") +
                  "' was written, but its folder could not be synced: Input/output error");
    EXPECT_EQ(Read("s.json"), "new\n");
}

// The outputs of one run are put in place together: when the last one cannot be
// finished, the first is not replaced either.
TEST_F(OutputFileTest, ASetIsPlacedOnlyOnceEveryOutputIsFinished)
{
    Put("a.csv", "old\n");
    Put("b.json", "old\n");
    {
        // The inner block destroys both outputs before the folder is listed, so the list shows
        // what is left after their destructors too.
        OutputFile first("--csv", PathOf("a.csv"));
        FaultyOutput second("--state", PathOf("b.json"));
        second.SyncError = EIO;
        // Write is called without Open here; an output takes text without a separate call to open
        // it.
        first.Write("new\n");
        second.Write("new\n");
        try {
            // The null entry has to be skipped, so a caller can pass a list with a place for an
            // output that is not in use.
            OutputTarget::CommitLast({&first, nullptr, &second});
            // Reached only when CommitLast returns instead of throwing.
            ADD_FAILURE() << "the failed sync was not reported";
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "--state: cannot write '" + PathOf("b.json") + "': Input/output error");
        }
        // Read while the first output is still alive: its text was finished, yet it must not have
        // been put in place.
        EXPECT_EQ(Read("a.csv"), "old\n");
    }
    EXPECT_EQ(Read("b.json"), "old\n");
    EXPECT_EQ(Entries(), (QStringList{"a.csv", "b.json"}));
}

TEST_F(OutputFileTest, AStagedFileOrFolderThatFailsToCommitKeepsTheOldOneAndLeavesNoOther)
{
    const struct {
        const char* Name;
        bool Folder;
        // The folder case writes two files, whose syncs are numbered 0 and 1, so 2 is the sync of
        // the folder itself.
        int SyncFailsAt;
        int SyncError;
        int RenameError;
        const char* Reason;
    } cases[] = {
        {"file: sync", false, 0, EIO, 0, "Input/output error"},
        {"file: rename", false, 0, 0, EACCES, "Permission denied"},
        {"folder: sync of a file", true, 0, EIO, 0, "Input/output error"},
        {"folder: sync of the folder", true, 2, EIO, 0, "Input/output error"},
        {"folder: rename", true, 0, 0, EXDEV, "Invalid cross-device link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a folder of its own, named after the case, so nothing left by one can
        // hide in the listing of another.
        ASSERT_TRUE(QDir(Dir.path()).mkdir(c.Name));
        const std::string target = std::string(c.Name) + (c.Folder ? "/frames" : "/movie.mkv");
        std::string message;
        if (c.Folder) {
            // Has to exist and be empty: a folder output replaces an empty folder and refuses a
            // filled one.
            ASSERT_TRUE(QDir(Dir.path()).mkdir(QString::fromStdString(target)));
            FaultyFolder output("--frames", PathOf(target));
            output.SyncFailsAt = c.SyncFailsAt;
            output.SyncError = c.SyncError;
            output.RenameError = c.RenameError;
            message = StageAndCommit(output, {"frame-0.png", "frame-1.png"});
            // The old folder must still be there and empty, without any of the two new files.
            EXPECT_EQ(Entries(target), QStringList{});
        } else {
            Put(target, "old\n");
            FaultyOutput output("--video", PathOf(target));
            output.SyncFailsAt = c.SyncFailsAt;
            output.SyncError = c.SyncError;
            output.RenameError = c.RenameError;
            message = StageAndCommit(output, "new\n");
            EXPECT_EQ(Read(target), "old\n");
        }
        EXPECT_EQ(message, std::string(c.Folder ? "--frames" : "--video") + ": cannot write '" +
                               PathOf(target) + "': " + c.Reason);
        EXPECT_EQ(Entries(c.Name), QStringList{c.Folder ? "frames" : "movie.mkv"});
    }
}

TEST_F(OutputFileTest, StagedOutputsReplaceWhatALinkNamesAndKeepItsMode)
{
    Put("real.mkv", "old\n");
    ASSERT_EQ(::chmod(PathOf("real.mkv").c_str(), 0640), 0);
    ASSERT_TRUE(QDir(Dir.path()).mkdir("real-frames"));
    // The bits for others without those for the group are not what a usual umask leaves, so
    // finding them again shows that the mode was carried over.
    ASSERT_EQ(::chmod(PathOf("real-frames").c_str(), 0705), 0);
    ASSERT_EQ(::symlink("real.mkv", PathOf("movie.mkv").c_str()), 0);
    // Both this link's text and the path given to the output end in a slash; neither may hide the
    // link or the folder to be replaced.
    ASSERT_EQ(::symlink("real-frames/", PathOf("frames").c_str()), 0);

    OutputFile movie("--video", PathOf("movie.mkv"));
    EXPECT_EQ(StageAndCommit(movie, "new\n"), "");
    OutputFolder frames("--frames", PathOf("frames/"));
    EXPECT_EQ(StageAndCommit(frames, {"frame-0.png"}), "");

    EXPECT_TRUE(IsLink("movie.mkv"));
    EXPECT_TRUE(IsLink("frames"));
    EXPECT_EQ(Read("real.mkv"), "new\n");
    EXPECT_EQ(ModeOf("real.mkv"), 0640u);
    EXPECT_EQ(Read("real-frames/frame-0.png"), "frame-0.png");
    EXPECT_EQ(ModeOf("real-frames"), 0705u);
    EXPECT_EQ(Entries(), (QStringList{"frames", "movie.mkv", "real-frames", "real.mkv"}));
}

// As the shell's `>` does, a link to a name not made yet makes it.
TEST_F(OutputFileTest, ALinkToNothingYetMakesWhatItNames)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("sub"));
    ASSERT_EQ(::symlink("sub/made.csv", PathOf("out.csv").c_str()), 0);
    // The link sits in sub, so its text is resolved from there and names sub/made.mkv, not a file
    // beside sub.
    ASSERT_EQ(::symlink("made.mkv", PathOf("sub/movie.mkv").c_str()), 0);
    ASSERT_EQ(::symlink("sub/made-frames", PathOf("frames").c_str()), 0);

    OutputFile text("--csv", PathOf("out.csv"));
    EXPECT_EQ(WriteAndCommit(text, "new\n"), "");
    OutputFile movie("--video", PathOf("sub/movie.mkv"));
    EXPECT_EQ(StageAndCommit(movie, "movie\n"), "");
    OutputFolder frames("--frames", PathOf("frames"));
    EXPECT_EQ(StageAndCommit(frames, {"frame-0.png"}), "");

    EXPECT_EQ(Read("sub/made.csv"), "new\n");
    EXPECT_EQ(Read("sub/made.mkv"), "movie\n");
    EXPECT_EQ(Read("sub/made-frames/frame-0.png"), "frame-0.png");
    for (const char* link : {"out.csv", "sub/movie.mkv", "frames"}) {
        EXPECT_TRUE(IsLink(link)) << link;
    }
    // Lists the three new outputs and the link, and no temporary left in the folder the links lead
    // to.
    EXPECT_EQ(Entries("sub"), (QStringList{"made-frames", "made.csv", "made.mkv", "movie.mkv"}));

    // A link to itself never reaches a name that could be made, so the system's error for link
    // loops has to come through.
    ASSERT_EQ(::symlink("loop", PathOf("loop").c_str()), 0);
    OutputFile loop("--csv", PathOf("loop"));
    EXPECT_EQ(WriteAndCommit(loop, "x"),
              "--csv: cannot write '" + PathOf("loop") + "': Too many levels of symbolic links");
}

// New outputs get the permissions the umask leaves, and the umask stays as it was,
// also for the other threads of the program.
TEST_F(OutputFileTest, NewOutputsFollowTheUmaskAndLeaveIt)
{
    // The umask belongs to the whole process. The messages are therefore only collected while it
    // is changed, and the checks wait until it is restored.
    const mode_t previous = ::umask(027);
    OutputFile file("--csv", PathOf("new.csv"));
    const std::string fileMessage = WriteAndCommit(file, "x");
    OutputFile movie("--video", PathOf("new.mkv"));
    const std::string movieMessage = StageAndCommit(movie, "x");
    OutputFolder frames("--frames", PathOf("new-frames"));
    const std::string framesMessage = StageAndCommit(frames, {"frame-0.png"});
    // umask returns the mask it replaces, so this one call both restores the old mask and tells
    // whether the outputs left 027 alone.
    const mode_t after = ::umask(previous);

    EXPECT_EQ(fileMessage, "");
    EXPECT_EQ(movieMessage, "");
    EXPECT_EQ(framesMessage, "");
    EXPECT_EQ(after, 027u);
    // New files start from 0666, and taking away 027 leaves 0640; folders start from 0777, which
    // leaves 0750.
    EXPECT_EQ(ModeOf("new.csv"), 0640u);
    EXPECT_EQ(ModeOf("new.mkv"), 0640u);
    EXPECT_EQ(ModeOf("new-frames"), 0750u);
    EXPECT_EQ(ModeOf("new-frames/frame-0.png"), 0640u);
}

TEST_F(OutputFileTest, AFolderOutputNeedsAMissingOrEmptyFolder)
{
    ASSERT_TRUE(QDir(Dir.path()).mkpath("full"));
    Put("full/old.png", "old");
    Put("file", "old");
    const struct {
        const char* Target;
        const char* Reason;
    } refused[] = {
        {"full", "it is not empty"},
        {"file", "it is not a directory"},
        {"missing/frames", "No such file or directory"},
    };
    // A missing parent folder is reported, not made, and a plain file in the folder's place is not
    // replaced.
    for (const auto& c : refused) {
        OutputFolder output("--frames", PathOf(c.Target));
        EXPECT_EQ(StageAndCommit(output, {"frame-0.png"}),
                  "--frames: cannot write '" + PathOf(c.Target) + "': " + c.Reason);
    }

    ASSERT_TRUE(QDir(Dir.path()).mkdir("empty"));
    OutputFolder empty("--frames", PathOf("empty"));
    EXPECT_EQ(StageAndCommit(empty, {"frame-0.png"}), "");
    EXPECT_EQ(Entries("empty"), QStringList{"frame-0.png"});
    OutputFolder slashed("--frames", PathOf("new/"));
    EXPECT_EQ(StageAndCommit(slashed, {"frame-0.png"}), "");
    EXPECT_EQ(Entries("new"), QStringList{"frame-0.png"});

    // A writer's own failure, and an output never committed, leave nothing.
    OutputFolder failed("--frames", PathOf("failed"));
    // Opened and filled first, so there is something staged that Fail has to take away.
    failed.Open();
    std::ofstream(failed.StagedPath() + "/frame-0.png") << "x";
    try {
        // Fail does not return: it throws a CliError that puts the given reason into the usual
        // message.
        failed.Fail("PNG encoding failed");
        ADD_FAILURE() << "Fail returned";
    } catch (const CliError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "--frames: cannot write '" + PathOf("failed") + "': PNG encoding failed");
    }
    {
        // Destroyed without Commit or Fail, so its destructor has to remove the staged folder and
        // the file in it.
        OutputFolder abandoned("--frames", PathOf("abandoned"));
        abandoned.Open();
        std::ofstream(abandoned.StagedPath() + "/frame-0.png") << "x";
    }
    EXPECT_EQ(Entries(), (QStringList{"empty", "file", "full", "new"}));
}

TEST_F(OutputFileTest, UncommittedOrUnopenableOutputsLeaveNothing)
{
    Put("kept.csv", "old\n");
    {
        // Destroyed without Commit at the end of the block, after the whole long text was handed
        // over.
        OutputFile output("--csv", PathOf("kept.csv"));
        output.Open();
        output.Write(LongText());
    }
    EXPECT_EQ(Read("kept.csv"), "old\n");

    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder"));
    // A plain file output must not replace a folder, not even an empty one.
    OutputFile folder("--state", PathOf("folder"));
    EXPECT_EQ(WriteAndCommit(folder, "x"),
              "--state: cannot write '" + PathOf("folder") + "': it is a directory");
    OutputFile missing("--png", PathOf("missing/p.png"));
    EXPECT_EQ(WriteAndCommit(missing, "x"),
              "--png: cannot write '" + PathOf("missing/p.png") + "': No such file or directory");
    EXPECT_EQ(Entries(), (QStringList{"folder", "kept.csv"}));
}

// Any name the folder allows takes an output, a file or a folder, replacing an old
// one or made anew: the temporary's name does not grow with the target's.
TEST_F(OutputFileTest, TheLongestNameTheFolderAllowsIsWritten)
{
    const long longest = ::pathconf(Dir.path().toUtf8().constData(), _PC_NAME_MAX);
    // pathconf gives -1 on an error or when there is no limit, and this stops both.
    ASSERT_GT(longest, 20);
    // 251 is four short of the usual limit of 255, so a temporary name made by adding more than
    // four characters to the target's would already fail there.
    for (const std::size_t length : {std::size_t{251}, static_cast<std::size_t>(longest)}) {
        const std::string file(length, 'f');
        const std::string folder(length, 'd');
        // The order matters: the first round makes the outputs, the second replaces what the first
        // left.
        for (const bool replace : {false, true}) {
            OutputFile output("--csv", PathOf(file));
            EXPECT_EQ(WriteAndCommit(output, replace ? "new\n" : "old\n"), "") << length;
            OutputFolder frames("--frames", PathOf(folder));
            frames.Open();
            frames.WriteFile("frame-0.png", replace ? "new" : "old");
            frames.Commit();
            EXPECT_EQ(Read(file), replace ? "new\n" : "old\n");
            EXPECT_EQ(Read(folder + "/frame-0.png"), replace ? "new" : "old");
            if (!replace) {
                // An empty folder is what a folder output replaces.
                ASSERT_TRUE(std::filesystem::remove(PathOf(folder + "/frame-0.png")));
            }
        }
        // The folder's name is made of 'd' and the file's of 'f', so the sorted list has the
        // folder first.
        EXPECT_EQ(Entries(),
                  (QStringList{QString::fromStdString(folder), QString::fromStdString(file)}));
        // Clears the outputs away so that the next length starts in an empty folder.
        std::filesystem::remove_all(PathOf(folder));
        std::filesystem::remove(PathOf(file));
    }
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
            // Taking fewer characters than offered makes the stream set its bad bit; the reason
            // travels only in errno.
            return 0;
        }
        Text.append(data, static_cast<std::size_t>(size));
        return size;
    }
    int sync() override
    {
        if (FailSync) {
            errno = ENOSPC;
            // A sync of -1 makes flush mark the stream as bad, even though the text was taken
            // before.
            return -1;
        }
        return 0;
    }

private:
    bool FailWrite;
    bool FailSync;
};

// A closed reader, EPIPE, has a message of its own, and other errors give the system's text. The
// flush case matters because a buffered stream may not report lost text before that point.
TEST(OutputFileStream, EveryWriteAndTheFinalFlushAreChecked)
{
    const struct {
        bool FailWrite;
        bool FailSync;
        std::string Message;
    } cases[] = {
        {false, false, ""},
        {true, false, "--csv: standard output was closed"},
        {false, true, "--csv: cannot write standard output: No space left on device"},
    };
    for (const auto& c : cases) {
        FailingBuffer buffer(c.FailWrite, c.FailSync);
        std::ostream stream(&buffer);
        // The path "-" stands for standard output, and the stream handed in takes its place.
        OutputFile output("--csv", "-", &stream);
        std::string message;
        try {
            output.Write("step,pbowls,cbowls\n");
            output.Commit();
        } catch (const CliError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.Message);
        // When only the flush fails, the text has already reached the buffer, so the error is the
        // only sign of trouble.
        EXPECT_EQ(buffer.Text, c.FailWrite ? "" : "step,pbowls,cbowls\n");
    }
}

// Devices, pipes and the names of open descriptors are written, never replaced.
// As root a node of its own is used: a writer that replaced devices would
// otherwise replace the system's.
TEST_F(OutputFileTest, AFullDeviceFailsAndStaysADevice)
{
    std::string full = PathOf("full");
    // On Linux, device 1:7 is the one known as /dev/full, on which every write fails with ENOSPC.
    // Making a node needs privileges; without them the system's own is used.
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
    // Device 1:3 is Linux's null device, which takes everything, so this covers the successful way
    // where the test above covers the failing one.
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
    // Opening a pipe for writing waits for a reader, and the text is larger than a pipe's usual
    // buffer, so the reader has to run at the same time as the writer.
    std::thread reader([&] { received = test::ReadFile(fifo); });
    const std::string text = LongText();
    OutputFile output("--csv", fifo);
    EXPECT_EQ(WriteAndCommit(output, text), "");
    // The reader ends only when the writing end is closed, so this would hang if Commit kept the
    // pipe open. Only after the join may received be read.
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
    // Both names lead to the writing end of the same pipe. The second round works only if
    // committing the first left the test's own descriptor open.
    for (const std::string& name :
         {"/dev/fd/" + std::to_string(ends[1]), "/proc/self/fd/" + std::to_string(ends[1])}) {
        OutputFile output("--state", name);
        EXPECT_EQ(WriteAndCommit(output, name + "\n"), "");
    }
    ::close(ends[1]);
    std::string received(256, '\0');
    // One read is enough: both short lines already wait in the pipe and together stay far below
    // 256 bytes.
    received.resize(static_cast<std::size_t>(::read(ends[0], received.data(), received.size())));
    ::close(ends[0]);
    EXPECT_EQ(received, "/dev/fd/" + std::to_string(ends[1]) + "\n/proc/self/fd/" +
                            std::to_string(ends[1]) + "\n");

    // Expects a descriptor that is not open, so the name must give the system's error and not make
    // a file.
    OutputFile closed("--state", "/dev/fd/999");
    EXPECT_EQ(WriteAndCommit(closed, "x"),
              "--state: cannot write '/dev/fd/999': Bad file descriptor");
}

// In place from its start, whole, and then line by line: lines added by several
// threads at once, in short and interrupted writes, never mix.
TEST_F(OutputFileTest, AGrowingFileGrowsByWholeLinesFromAnyThread)
{
    Put("j.csv", "old\n");
    FaultyGrowing file("--journal", PathOf("j.csv"));
    file.Trickle = true;
    file.Start("head\n");
    // Read before anything else is done to the file: the content is in place as soon as Start
    // returns, with no Commit.
    EXPECT_EQ(Read("j.csv"), "head\n");
    EXPECT_EQ(Entries(), QStringList{"j.csv"});

    constexpr int THREADS = 4;
    constexpr int LINES = 100;
    // Each line is 45 or 46 bytes long, so at 7 bytes a write it takes seven writes, between which
    // another thread's line could slip in.
    const auto line = [](int thread, int i) {
        return std::to_string(thread) + "," + std::to_string(i) + "," + std::string(40, 'x') + "\n";
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // t is captured by value because the loop goes on changing it; file and line outlive the
        // threads, which are joined below.
        threads.emplace_back([&file, &line, t] {
            for (int i = 0; i < LINES; ++i) {
                file.Append(line(t, i));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::istringstream lines(Read("j.csv"));
    std::string got;
    std::getline(lines, got);
    EXPECT_EQ(got, "head");
    // The number expected next from each thread. Threads may alternate in any order, but the lines
    // of one thread must keep theirs.
    std::vector<int> next(THREADS, 0);
    int count = 0;
    while (std::getline(lines, got)) {
        const int thread = got[0] - '0';
        // Checked before the digit is used as an index; a line that starts wrongly, as a mixed one
        // could, stops the test here.
        ASSERT_TRUE(thread >= 0 && thread < THREADS) << got;
        EXPECT_EQ(got + "\n", line(thread, next[thread]++));
        ++count;
    }
    EXPECT_EQ(count, THREADS * LINES);
}

// A failure names the file and its reason, and leaves what was added: it is what a
// later run reads back.
TEST_F(OutputFileTest, AGrowingFileThatFailsKeepsItsLines)
{
    const struct {
        const char* Name;
        int WriteError;
        int SyncError;
        const char* Reason;
    } cases[] = {
        {"write", ENOSPC, 0, "No space left on device"},
        {"sync", 0, EIO, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second round finds the first round's file under the same name, and Start begins it
        // anew.
        FaultyGrowing file("--journal", PathOf("j.csv"));
        file.Start("head\n");
        file.Append("1,a\n");
        // The failures are set only after two good lines. The next line has seven bytes, which
        // alone exceed the limit of six, so its write is refused.
        file.WriteFailsAfter = c.WriteError != 0 ? 4 + 2 : SIZE_MAX;
        file.WriteError = c.WriteError;
        // Counting of syncs begins once this is set, so the sync belonging to the next Append is
        // number 0 and fails.
        file.SyncError = c.SyncError;
        try {
            file.Append("2,bbbb\n");
            ADD_FAILURE() << "no failure";
        } catch (const CliError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "--journal: cannot write '" + PathOf("j.csv") + "': " + c.Reason);
        }
        // The two good lines take 5 + 4 = 9 bytes. What follows them is left open, since after a
        // failed sync the third line may already be in the file.
        EXPECT_EQ(Read("j.csv").substr(0, 9), "head\n1,a\n");
        EXPECT_EQ(Entries(), QStringList{"j.csv"});
    }
    QDir(Dir.path()).mkdir("d");
    GrowingFile folder("--journal", PathOf("d"));
    EXPECT_THROW(
        {
            try {
                folder.Start("head\n");
            } catch (const CliError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "--journal: cannot write '" + PathOf("d") + "': it is a directory");
                // Thrown again so that EXPECT_THROW sees the type, while the inner handler has
                // checked the message.
                throw;
            }
        },
        CliError);
}

} // namespace
} // namespace pelloria
