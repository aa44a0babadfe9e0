// SPDX-License-Identifier: MIT
#include "modules/movie/FrameQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

using namespace pelloria;

namespace {

// Checks that pictures come out of a frame queue in push order, numbered from 0, and that
// AwaitTurn and EndTurn let callers through by those numbers. Calls that have to block run in
// std::async threads, while the test's own thread makes the call that frees them: EndTurn in the
// first test, Stop in the second.
TEST(FrameQueue, PicturesAreNumberedInPushOrderAndTakeTurnsByNumber)
{
    FrameQueue queue(3, 1);
    std::vector<FrameQueue::Buffer*> pushed;
    for (int i = 0; i < 3; ++i) {
        pushed.push_back(queue.Acquire());
        queue.Push(pushed.back());
    }
    for (std::int64_t i = 0; i < 3; ++i) {
        const FrameQueue::Picture picture = queue.Pop();
        EXPECT_EQ(picture.Data, pushed[static_cast<std::size_t>(i)]);
        EXPECT_EQ(picture.Index, i);
    }

    auto second = std::async(std::launch::async, [&] { return queue.AwaitTurn(1); });
    // Turn 0 has not ended, so after 100 ms the wait for turn 1 must still be pending.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    ASSERT_TRUE(queue.AwaitTurn(0));
    queue.EndTurn();
    EXPECT_TRUE(second.get());
}

// A worker that fails never ends its turn; the ones waiting after it must not hang.
TEST(FrameQueue, AStopEndsEveryWait)
{
    FrameQueue queue(1, 1);
    queue.Push(queue.Acquire());
    auto later = std::async(std::launch::async, [&] { return queue.AwaitTurn(1); });
    auto full = std::async(std::launch::async, [&] { return queue.Acquire(); });
    // Either thread may reach its wait before or after this call; the results expected are the
    // same.
    queue.Stop();
    EXPECT_FALSE(later.get());
    EXPECT_EQ(full.get(), nullptr);
    EXPECT_EQ(queue.Pop().Data, nullptr);
}

} // namespace
