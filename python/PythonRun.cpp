// SPDX-License-Identifier: MIT
#include "python/PythonRun.h"

#include "python/HistoryColumns.h"
#include "python/InterruptibleCall.h"
#include "python/KeywordArguments.h"
#include "run/RunCancelled.h"
#include "run/SimulationRun.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace py = pybind11;

namespace pelloria {

namespace {

// The columns of a run's history and the table made of them: three int64 columns,
// and pandas copies them into a block of its own.
constexpr std::int64_t HistoryBytesPerStep = 2 * 3 * 8;

std::string GiB(double bytes)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f GiB", bytes / (1024.0 * 1024.0 * 1024.0));
    return text.data();
}

void RefuseHistoryPastMemory(std::int64_t steps)
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return;
    }
    const double memory = static_cast<double>(pages) * static_cast<double>(pageSize);
    const double needed = static_cast<double>(steps + 1) * HistoryBytesPerStep;
    if (needed > memory) {
        const auto fits = static_cast<std::int64_t>(memory / HistoryBytesPerStep) - 1;
        PyErr_SetString(PyExc_MemoryError, ("run: the history of " + std::to_string(steps) +
                                            " steps takes " + GiB(needed) + ", more than the " +
                                            GiB(memory) + " of memory of this computer; at most " +
                                            std::to_string(fits) + " steps fit")
                                               .c_str());
        throw py::error_already_set();
    }
}

} // namespace

py::object PythonRun::Call(py::handle steps, py::handle clockStart, py::handle frame,
                           py::handle stopWhen, const py::kwargs& settings)
{
    const std::int64_t length = *KeywordArguments::Number("--steps", steps, "steps");
    RunConfig config = KeywordArguments::Start(clockStart, frame, settings, length);
    if (const auto stop = KeywordArguments::Choice(stopWhen, "stop_when", "--stop-when")) {
        config.StopWhen = static_cast<StopCondition>(*stop);
    }
    RefuseHistoryPastMemory(config.Steps);
    HistoryColumns history(config.Steps);
    InterruptibleCall::Run([&](const std::atomic<bool>& stop) {
        SimulationRun run(config);
        const std::array<RunObserver*, 1> observers{&history};
        run.Run(observers, nullptr, [&stop](std::int64_t) {
            if (stop.load()) {
                throw RunCancelled();
            }
        });
    });
    py::object result = std::move(history).ToPython();
    if (py::hasattr(result, "attrs")) {
        result.attr("attrs")["clock_start"] = config.ClockStart;
    }
    return result;
}

} // namespace pelloria
