// SPDX-License-Identifier: MIT
#include "base/WorkerThreads.h"

#include <atomic>
#include <cerrno>
#include <system_error>

namespace pelloria {

namespace {

// Runs a group of threads whose starts first pass a process-wide limit held in this atomic, where
// a negative value means no limit. A start refused by the limit throws the same exception type as
// a system refusal, so both end in one handler that records the reason.
std::atomic<int> Allowed{-1};

// Counts a start against the test's limit; false when it is spent.
bool Permitted()
{
    int left = Allowed.load();
    while (left >= 0) {
        if (left == 0) {
            return false;
        }
        // A failed exchange reloads `left`, so the loop tests the fresh count again.
        if (Allowed.compare_exchange_weak(left, left - 1)) {
            return true;
        }
    }
    return true;
}

} // namespace

WorkerThreads::~WorkerThreads()
{
    Join();
}

bool WorkerThreads::Start(const std::function<void()>& work)
{
    try {
        if (!Permitted()) {
            throw std::system_error(EAGAIN, std::generic_category());
        }
        // The thread runs its own copy of `work`, but anything that captures by reference must
        // last until the join.
        Threads.emplace_back(work);
        return true;
    } catch (const std::system_error& error) {
        Reason = error.code().message();
    } catch (const std::bad_alloc&) {
        Reason = std::error_code(ENOMEM, std::generic_category()).message();
    }
    return false;
}

void WorkerThreads::Join()
{
    for (std::thread& thread : Threads) {
        thread.join();
    }
    // Emptying the list lets the destructor call Join again harmlessly.
    Threads.clear();
}

void WorkerThreads::RefuseAfter(int allowed)
{
    Allowed.store(allowed);
}

} // namespace pelloria
