// SPDX-License-Identifier: MIT
#include "files/ProgressBar.h"
#include "files/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace pelloria {
namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ProgressBar, ShowsShareCountRateAndTimeLeft)
{
    EXPECT_EQ(ProgressBar::Format(270000, 600000, "steps", 10.0),
              "[##########..............]  45% 270000/600000 steps, 27000 steps/s, 0:00:12 left");
    EXPECT_EQ(ProgressBar::Format(16, 16, "runs", 3725.0),
              "[########################] 100% 16/16 runs, 0 runs/s, 1:02:05 in all");
    EXPECT_EQ(ProgressBar::Format(0, 0, "steps", 0.0),
              "[########################] 100% 0/0 steps, 0 steps/s, 0:00:00 in all");
}

// Into a log, whole lines: the first at once, then one every LOG_EVERY, and the
// last; never a carriage return.
TEST(ProgressBar, IntoALogWritesWholeLines)
{
    std::ostringstream log;
    ProgressBar bar(log, 3, "runs", false);
    bar.Update(0);
    for (int i = 0; i < 3; ++i) {
        bar.Increment();
    }
    bar.Finish();
    const std::string text = log.str();
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0], "[........................]   0% 0/3 runs, 0 runs/s");
    EXPECT_EQ(lines[1].rfind("[########################] 100% 3/3 runs, ", 0), 0u) << lines[1];
    EXPECT_EQ(text.back(), '\n');
}

// On a terminal, what ends the program while the bar is drawn starts a line of its
// own, and nothing of the bar comes after it.
TEST(ProgressBarDeathTest, AnInterruptStartsALineOfItsOwn)
{
    EXPECT_EXIT(
        {
            ProgressBar bar(std::cerr, 10, "steps", true);
            bar.Update(3);
            TemporaryFiles::End("pelloria-sim: interrupted", 2);
        },
        ::testing::ExitedWithCode(2),
        "^\r\\[#######\\.+\\]  30% 3/10 steps, [^\n]*\npelloria-sim: interrupted\n$");
    EXPECT_EXIT(
        {
            ProgressBar bar(std::cerr, 10, "steps", true);
            bar.Update(10);
            bar.Finish();
            TemporaryFiles::End("pelloria-sim: interrupted", 2);
        },
        ::testing::ExitedWithCode(2), "in all *\npelloria-sim: interrupted\n$");
}

// Work stopped before its end leaves the line drawn in place ended where it
// stood, once, with no final state drawn; a log, whose lines are whole, gets
// nothing.
TEST(ProgressBar, EndOfWorkStoppedEarlyEndsTheLineInPlace)
{
    std::ostringstream terminal;
    ProgressBar bar(terminal, 10, "runs", true);
    bar.Update(0);
    bar.End();
    bar.End();
    EXPECT_EQ(terminal.str(), "\r[........................]   0% 0/10 runs, 0 runs/s\n");
    std::ostringstream log;
    ProgressBar logged(log, 10, "runs", false);
    logged.Update(0);
    logged.End();
    EXPECT_EQ(log.str(), "[........................]   0% 0/10 runs, 0 runs/s\n");
}

} // namespace
} // namespace pelloria
