// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace pelloria {

// Threads started beside the calling one and joined before the group is gone, so
// that a failure, an exception included, never leaves a thread running (which
// would end the program with std::terminate). The system may refuse a thread, at
// a limit on processes (ulimit -u, a container's pids limit) or for want of
// memory for its stack: Start then says so, and the caller decides whether to
// go on with the threads that did start. Call from one thread.
class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `work` on a thread of its own; false, with the system's reason in
    // Refusal(), when the system refuses it.
    bool Start(const std::function<void()>& work);
    // Waits for every thread started.
    void Join();
    // The threads started and not yet joined.
    std::size_t Count() const { return Threads.size(); }
    // Why the last refused Start failed, as the system says it.
    const std::string& Refusal() const { return Reason; }

    // For tests: after the next `allowed` starts in this process, every start is
    // refused as the system refuses one at a limit on processes (EAGAIN). A
    // negative count lifts the limit.
    static void RefuseAfter(int allowed);

private:
    std::vector<std::thread> Threads;
    std::string Reason;
};

} // namespace pelloria
