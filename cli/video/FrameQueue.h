// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace pelloria {

// Hands pictures from the run to one worker through a fixed set of buffers, so
// that the run waits for the worker rather than memory growing.
class FrameQueue {
public:
    using Buffer = std::vector<std::uint8_t>;

    FrameQueue(std::size_t buffers, std::size_t bytesEach);

    // The run's side: a free buffer to fill, waiting while all are in use; nullptr
    // once the worker has stopped.
    Buffer* Acquire();
    void Push(Buffer* filled);
    // No more pictures will come.
    void Close();

    // The worker's side: the next picture, or nullptr when closed and drained or
    // stopped.
    Buffer* Pop();
    void Release(Buffer* done);
    // The worker gives up: waiting and later Acquire calls return nullptr.
    void Stop();
    bool WasStopped();

private:
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<Buffer> Storage;
    std::vector<Buffer*> Free;
    std::deque<Buffer*> Filled;
    bool Closed = false;
    bool Stopped = false;
};

} // namespace pelloria
