// SPDX-License-Identifier: MIT
#include "base/WorkerThreads.h"
#include "CliFixture.h"

#include <algorithm>
#include <thread>

using namespace pelloria;
using pelloria::test::CliFixture;

namespace {

// A system that refuses threads after a few, as at a limit on processes.
struct RefusedCase {
    const char* Name;
    // How many threads may start before the refusals begin. The count in the message is one
    // higher: 3 allowed gives "only 4 of the 12", and 0 gives "only 1 of the 4".
    int Allowed;
    // Output names stand here without a folder; the test body puts the scratch folder in front.
    std::vector<std::string> Args;
    int Status;
    std::string Err;
    // What is in the folder afterwards.
    std::string Entries;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.Name;
}

const RefusedCase RefusedCases[] = {
    {"grid sweep",
     3,
     {"--sweep", "pbowl-limit=20:200:1", "--steps", "100", "--clock-start", "1", "--jobs", "12",
      "--summary", "s.csv", "--csv-dir", "runs"},
     2,
     "pelloria-sim: --jobs: only 4 of the 12 worker threads could start (Resource temporarily "
     "unavailable); give 4 or fewer\n",
     ""},
    {"design",
     0,
     {"--design", "lhs", "--vary", "pbowl-limit=10:100", "--samples", "8", "--steps", "10",
      "--clock-start", "1", "--jobs", "4", "--summary", "s.csv", "--csv-dir", "runs"},
     2,
     "pelloria-sim: --jobs: only 1 of the 4 worker threads could start (Resource temporarily "
     "unavailable); give 1 or fewer\n",
     ""},
    {"frames without a writer",
     0,
     {"--steps", "5", "--clock-start", "1", "--frames", "f", "--csv", "h.csv"},
     2,
     "pelloria-sim: --frames: cannot start a thread to write the frames (Resource temporarily "
     "unavailable)\n",
     ""},
};

// The limit is a static setting shared by the whole process, so TearDown lifts it even when a test
// leaves early; otherwise later tests would be refused threads too.
class RefusedThreads : public CliFixture, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void TearDown() override { WorkerThreads::RefuseAfter(-1); }
};

TEST_P(RefusedThreads, SayWhichJobsCouldStartAndLeaveNothing)
{
    const RefusedCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& arg : c.Args) {
        // Whole words are compared, so only these four output names become paths and options such
        // as --frames pass unchanged.
        const bool path = arg == "s.csv" || arg == "runs" || arg == "f" || arg == "h.csv";
        args.push_back(path ? PathOf(arg) : arg);
    }
    WorkerThreads::RefuseAfter(c.Allowed);
    const test::CliResult result = Run(args);
    // Lifted before the checks, so that nothing after the run meets the limit.
    WorkerThreads::RefuseAfter(-1);
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_EQ(result.Err, c.Err);
    // Each row expects an empty folder: a refused run leaves neither its summary nor its run
    // files.
    EXPECT_EQ(Entries().join(' ').toStdString(), c.Entries);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedThreads, ::testing::ValuesIn(RefusedCases));

class FewerWriters : public CliFixture {
protected:
    void TearDown() override { WorkerThreads::RefuseAfter(-1); }
};

// Fewer frame writers are slower, not wrong: the frames are written, and a line
// says how many writers started of how many.
TEST_F(FewerWriters, FramesAreWrittenAndSaySo)
{
    // hardware_concurrency may return 0 when the number is unknown; one writer is then the least
    // that is wanted.
    const std::size_t wanted = std::max(1u, std::thread::hardware_concurrency());
    WorkerThreads::RefuseAfter(1);
    const test::CliResult result = Run(
        {"--steps", "5", "--clock-start", "1", "--frames", PathOf("f"), "--csv", PathOf("h.csv")});
    WorkerThreads::RefuseAfter(-1);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(Entries().join(' ').toStdString(), "f h.csv");
    // Steps 0 to 5 give six frames, all of them written by the single writer.
    EXPECT_EQ(Entries("f").size(), 6) << Entries("f").join(' ').toStdString();
    // With one processor the single allowed thread is all that was wanted, so nothing is refused
    // and no line appears.
    if (wanted == 1) {
        EXPECT_EQ(result.Err, "");
    } else {
        EXPECT_EQ(result.Err, "pelloria-sim: --frames: only 1 of the " + std::to_string(wanted) +
                                  " frame writers could start (Resource temporarily unavailable); "
                                  "the frames were written, more slowly\n");
    }
}

TEST(WorkerThreads, JoinsWhatStartedAndNamesTheRefusal)
{
    // Atomic because two threads may add to it at once, and declared outside the block so that it
    // outlives them.
    std::atomic<int> ran{0};
    {
        WorkerThreads threads;
        WorkerThreads::RefuseAfter(2);
        EXPECT_TRUE(threads.Start([&] { ++ran; }));
        EXPECT_TRUE(threads.Start([&] { ++ran; }));
        // The refused call reports false and its function must never run, which the final count of
        // 2 confirms.
        EXPECT_FALSE(threads.Start([&] { ++ran; }));
        WorkerThreads::RefuseAfter(-1);
        EXPECT_EQ(threads.Count(), 2u);
        EXPECT_EQ(threads.Refusal(), "Resource temporarily unavailable");
    }
    // Leaving the block destroyed the WorkerThreads, which joins its threads, so the count is
    // final here.
    EXPECT_EQ(ran.load(), 2);
}

} // namespace
