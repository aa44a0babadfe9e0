// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace pelloria {

// Hands pictures from the run to workers through a fixed set of buffers, so that
// the run waits for the workers rather than memory growing. Pictures are numbered
// from 0 in the order they are pushed and popped in that order; workers that must
// also handle them in that order (a movie) take turns by number.
class FrameQueue {
public:
    using Buffer = std::vector<std::uint8_t>;

    struct Picture {
        // nullptr when there are no more.
        Buffer* Data;
        std::int64_t Index;
    };

    FrameQueue(std::size_t buffers, std::size_t bytesEach);

    // The run's side: a free buffer to fill, waiting while all are in use; nullptr
    // once a worker has stopped.
    Buffer* Acquire();
    void Push(Buffer* filled);
    // No more pictures will come.
    void Close();

    // The workers' side: the next picture, none when closed and drained or stopped.
    Picture Pop();
    void Release(Buffer* done);
    // Waits until every picture before `index` has had its turn; false once stopped.
    bool AwaitTurn(std::int64_t index);
    // The picture whose turn it was is done with it.
    void EndTurn();
    // A worker gives up: waiting and later Acquire calls return nullptr.
    void Stop();
    bool WasStopped();

private:
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<Buffer> Storage;
    std::vector<Buffer*> Free;
    std::deque<Picture> Filled;
    std::int64_t Pushed = 0;
    std::int64_t Turn = 0;
    bool Closed = false;
    bool Stopped = false;
};

} // namespace pelloria
