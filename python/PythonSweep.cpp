// SPDX-License-Identifier: MIT
#include "python/PythonSweep.h"

#include "files/ProgressBar.h"
#include "python/ColumnTable.h"
#include "python/KeywordArguments.h"
#include "python/PythonProgress.h"
#include "sweep/SweepCall.h"

#include <functional>
#include <string>

namespace py = pybind11;

namespace pelloria {

// Turns the keywords into a base configuration and a list of axes, runs their grid through
// SweepCall, and makes the table from its summary once all threads are done.
py::object PythonSweep::Call(py::handle axes, py::handle runs, py::handle steps,
                             py::handle clockStart, py::handle jobs, py::handle frame,
                             py::handle seeding, py::handle progress, py::handle stopWhen,
                             py::handle metricsFrom, py::handle metrics, const py::kwargs& settings)
{
    // Needed before the reinterpret_borrow below, which would take any object for a dict.
    if (!py::isinstance<py::dict>(axes)) {
        throw py::type_error("axes must be a dict of setting names and their values, not " +
                             std::string(py::str(py::type::handle_of(axes).attr("__name__"))));
    }
    // Built before the axes, which are read against base.Settings.
    RunConfig base = KeywordArguments::Start(clockStart, frame, seeding, settings,
                                             *KeywordArguments::Number("--steps", steps, "steps"));
    KeywordArguments::Measure(base, stopWhen, metricsFrom, metrics);
    const std::int64_t replicates = *KeywordArguments::Number("--runs", runs, "runs");
    const std::int64_t workers = KeywordArguments::Jobs(jobs);
    const bool shown = KeywordArguments::Flag(progress, "progress");
    std::vector<SweepAxis> swept =
        KeywordArguments::Axes(py::reinterpret_borrow<py::dict>(axes), replicates, base.Settings);
    // Each axis is held against the finished base, stop condition and metrics included. The loop
    // must precede the move of `swept` into the call.
    for (const SweepAxis& axis : swept) {
        KeywordArguments::RefuseIgnored(*axis.Setting, base,
                                        "axes['" + std::string(axis.Setting->Name) + "']");
    }
    SweepCall call(std::move(swept), replicates, base);
    // The bar's total is the call's own number of runs, and each callback adds one. Count is
    // atomic, so worker threads may call it together; without a bar the callback is an empty
    // function.
    PythonProgress::Run(shown, call.Runs(), ProgressBar::RUNS,
                        [&](const std::atomic<bool>& stop, PythonProgress* bar) {
                            call.Run(workers, &stop,
                                     bar ? [bar] { bar->Count(); } : std::function<void()>());
                        });
    return ColumnTable::FromSummary(call.Summary()).ToPython();
}

} // namespace pelloria
