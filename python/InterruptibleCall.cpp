// SPDX-License-Identifier: MIT
#include "python/InterruptibleCall.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace py = pybind11;

namespace pelloria {

namespace {

// Hands the work to a second thread and leaves the calling thread to wake at this interval, or
// sooner when the work ends. `done`, guarded by `lock`, reports the end, and `stop` carries the
// request the other way; the work has to look at it for a call to end early. These live on the
// caller's stack, so once the thread runs, it is joined on every way out.
constexpr std::chrono::milliseconds SignalCheckEvery{100};

} // namespace

void InterruptibleCall::Run(const Work& work, const std::function<void()>& tick)
{
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;

    const auto body = [&] {
        try {
            work(stop);
        } catch (...) {
            // An exception that left the thread's function would end the process, so it is kept
            // here and read after the join.
            error = std::current_exception();
        }
        const std::lock_guard guard(lock);
        done = true;
        finished.notify_all();
    };
    std::thread worker;
    try {
        worker = std::thread(body);
    } catch (const std::system_error& refused) {
        // At a limit on processes: nothing has started, so nothing is left.
        throw std::runtime_error(std::string("cannot start the thread that runs the call (") +
                                 refused.what() + ")");
    }
    const auto join = [&] {
        const py::gil_scoped_release unlocked;
        worker.join();
    };
    while (true) {
        bool ended = false;
        {
            // Declared before `waiting`, so the mutex is released before the GIL is taken back;
            // the worker is then not held up at `lock` while this thread queues for the GIL.
            const py::gil_scoped_release unlocked;
            std::unique_lock waiting(lock);
            ended = finished.wait_for(waiting, SignalCheckEvery, [&] { return done; });
        }
        if (ended) {
            break;
        }
        if (PyErr_CheckSignals() != 0) {
            stop.store(true);
            join();
            throw py::error_already_set();
        }
        if (tick) {
            try {
                tick();
            } catch (...) {
                stop.store(true);
                join();
                throw;
            }
        }
    }
    join();
    if (error) {
        std::rethrow_exception(error);
    }
}

} // namespace pelloria
