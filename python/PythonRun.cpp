// SPDX-License-Identifier: MIT
#include "python/PythonRun.h"

#include "files/ProgressBar.h"
#include "python/HistoryColumns.h"
#include "python/KeywordArguments.h"
#include "python/PythonProgress.h"
#include "run/RunCancelled.h"
#include "run/SimulationRun.h"
#include "run/ThinnedSamples.h"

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

// One decimal is kept: 8589934592 bytes read "8.0 GiB".
std::string GiB(double bytes)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f GiB", bytes / (1024.0 * 1024.0 * 1024.0));
    return text.data();
}

// Compares the history's estimated size with the physical memory installed, not with what is free
// at the moment.
void RefuseHistoryPastMemory(std::int64_t steps, std::int64_t every)
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell; the run then goes ahead unchecked.
    if (pages <= 0 || pageSize <= 0) {
        return;
    }
    // Multiplied as doubles, so that the product cannot overflow a long.
    const double memory = static_cast<double>(pages) * static_cast<double>(pageSize);
    const double needed =
        static_cast<double>(ThinnedSamples::Count(steps, every)) * HistoryBytesPerStep;
    if (needed > memory) {
        // The cast rounds down to whole rows. With 16 GiB, 17179869184 / 48 gives 357913941 rows,
        // so at every=1 the message offers 357913940 steps, one row being step 0's.
        const auto rows = static_cast<std::int64_t>(memory / HistoryBytesPerStep);
        // Every step's row, step 0's too; or the rows that every=K keeps.
        const std::string fit = every == 1 ? std::to_string(rows - 1) + " steps fit"
                                           : std::to_string(rows) + " rows fit";
        const std::string kept = every == 1 ? "" : " kept at every=" + std::to_string(every);
        // Python copies the message, so the temporary string need only live through this
        // statement. error_already_set then carries the pending MemoryError out as a C++
        // exception.
        PyErr_SetString(PyExc_MemoryError,
                        ("run: the history of " + std::to_string(steps) + " steps" + kept +
                         " takes " + GiB(needed) + ", more than the " + GiB(memory) +
                         " of memory of this computer; at most " + fit)
                            .c_str());
        throw py::error_already_set();
    }
}

} // namespace

// Reads every keyword, checks the memory, runs the simulation into C++ columns, and turns those
// into a Python table only after the work has returned.
py::object PythonRun::Call(py::handle steps, py::handle clockStart, py::handle frame,
                           py::handle seeding, py::handle every, py::handle progress,
                           py::handle stopWhen, const py::kwargs& settings)
{
    const std::int64_t length = *KeywordArguments::Number("--steps", steps, "steps");
    const std::int64_t kept = *KeywordArguments::Number("--csv-every", every, "every");
    RunConfig config = KeywordArguments::Start(clockStart, frame, seeding, settings, length);
    // With no choice given, config keeps the stop condition it has. The cast relies on the
    // choice's number being the enumerator's value.
    if (const auto stop = KeywordArguments::Choice("--stop-when", stopWhen, "stop_when")) {
        config.StopWhen = static_cast<StopCondition>(*stop);
    }
    const bool shown = KeywordArguments::Flag(progress, "progress");
    // Comes before the columns are made, and uses the same row count as they do.
    RefuseHistoryPastMemory(config.Steps, kept);
    HistoryColumns history(ThinnedSamples::Count(config.Steps, kept));
    // The bar counts steps, as the runner's of a single run does.
    PythonProgress::Run(shown, config.Steps, ProgressBar::STEPS,
                        [&](const std::atomic<bool>& stop, PythonProgress* bar) {
                            // This body runs without the GIL, so nothing in it may call Python.
                            SimulationRun run(config);
                            ThinnedSamples thinned(history, kept);
                            const std::array<RunObserver*, 1> observers{&thinned};
                            run.Run(observers, nullptr, [&stop, bar](std::int64_t done) {
                                // A stop is noticed when the run reports its steps. The exception
                                // leaves run.Run and skips thinned.Finish(), so no partial history
                                // is returned.
                                if (stop.load()) {
                                    throw RunCancelled();
                                }
                                if (bar != nullptr) {
                                    // `done` is the total so far, hence Reach and not Count:
                                    // reports of 100, 200 and 300 leave 300, not 600.
                                    bar->Reach(done);
                                }
                            });
                            thinned.Finish();
                        });
    // The move lets ToPython consume the columns; history must not be used after it.
    py::object result = std::move(history).ToPython();
    // Only a result with attrs, such as a pandas DataFrame, gets the note. The value comes from
    // config, so it is the start the run used.
    if (py::hasattr(result, "attrs")) {
        result.attr("attrs")["clock_start"] = config.ClockStart;
    }
    return result;
}

} // namespace pelloria
