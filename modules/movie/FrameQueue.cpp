// SPDX-License-Identifier: MIT
#include "modules/movie/FrameQueue.h"

namespace pelloria {

// Circulates a fixed set of buffers under one lock: Acquire takes a free one, Push numbers and
// queues it, Pop hands it to a worker and Release frees it again. Storage keeps its size after
// construction, so the pointers to its elements stay valid. Workers that take turns must call
// EndTurn after each, or the later ones wait until Stop.
FrameQueue::FrameQueue(std::size_t buffers, std::size_t bytesEach)
    : Storage(buffers, Buffer(bytesEach))
{
    for (Buffer& buffer : Storage) {
        Free.push_back(&buffer);
    }
}

FrameQueue::Buffer* FrameQueue::Acquire()
{
    std::unique_lock lock(Lock);
    Changed.wait(lock, [this] { return Stopped || !Free.empty(); });
    if (Stopped) {
        return nullptr;
    }
    Buffer* buffer = Free.back();
    Free.pop_back();
    return buffer;
}

void FrameQueue::Push(Buffer* filled)
{
    {
        const std::lock_guard lock(Lock);
        // Numbered under the lock, so index order and queue order agree.
        Filled.push_back({filled, Pushed++});
    }
    // All waits share one condition variable, so waking a single thread might pick one that still
    // can't go on.
    Changed.notify_all();
}

void FrameQueue::Close()
{
    {
        const std::lock_guard lock(Lock);
        Closed = true;
    }
    Changed.notify_all();
}

FrameQueue::Picture FrameQueue::Pop()
{
    std::unique_lock lock(Lock);
    Changed.wait(lock, [this] { return Stopped || Closed || !Filled.empty(); });
    // After Close the queued pictures are still handed out; after Stop they are left behind.
    if (Stopped || Filled.empty()) {
        return {nullptr, -1};
    }
    const Picture picture = Filled.front();
    Filled.pop_front();
    return picture;
}

bool FrameQueue::AwaitTurn(std::int64_t index)
{
    std::unique_lock lock(Lock);
    Changed.wait(lock, [&] { return Stopped || Turn == index; });
    return !Stopped;
}

void FrameQueue::EndTurn()
{
    {
        const std::lock_guard lock(Lock);
        ++Turn;
    }
    Changed.notify_all();
}

void FrameQueue::Release(Buffer* done)
{
    {
        const std::lock_guard lock(Lock);
        Free.push_back(done);
    }
    Changed.notify_all();
}

bool FrameQueue::WasStopped()
{
    const std::lock_guard lock(Lock);
    return Stopped;
}

void FrameQueue::Stop()
{
    {
        const std::lock_guard lock(Lock);
        Stopped = true;
    }
    Changed.notify_all();
}

} // namespace pelloria
