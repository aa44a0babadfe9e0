// SPDX-License-Identifier: MIT
#include "files/TemporaryFiles.h"
#include "ScratchDirFixture.h"
#include "files/OutputFile.h"
#include "files/OutputFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace pelloria {
namespace {

using TemporaryFilesDeathTest = test::ScratchDirFixture;

std::size_t CountIn(const std::string& folder)
{
    std::error_code error;
    std::size_t count = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        ++count;
    }
    return count;
}

// Other threads go on making files while the program ends, as a sweep's workers
// and a movie's frame writer do: End must leave neither their temporaries nor a
// file made in a temporary folder it is removing.
TEST_F(TemporaryFilesDeathTest, EndLeavesNothingThatOtherThreadsAreMaking)
{
    const std::string folder = PathOf("frames");
    EXPECT_EXIT(
        {
            OutputFolder frames("--frames", folder);
            frames.Open();
            std::thread writer([&] {
                for (int i = 0;; ++i) {
                    frames.WriteFile("frame-" + std::to_string(i) + ".png", "x");
                }
            });
            std::thread histories([&] {
                for (int i = 0;; ++i) {
                    OutputFile history("--csv-dir", PathOf("run-" + std::to_string(i) + ".csv"));
                    history.Open();
                }
            });
            while (CountIn(frames.StagedPath()) < 2000) {
                std::this_thread::yield();
            }
            TemporaryFiles::End("interrupted", 2);
        },
        ::testing::ExitedWithCode(2), "^interrupted\n$");
    EXPECT_EQ(Entries().join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace
} // namespace pelloria
