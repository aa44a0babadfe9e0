// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// The keywords of how the runs of a design or a search run, None when not given:
// the runner's options that both forms take.
struct ManyRunKeywords {
    pybind11::handle Runs;
    pybind11::handle Steps;
    pybind11::handle ClockStart;
    pybind11::handle Jobs;
    pybind11::handle Frame;
    pybind11::handle Seeding;
    // The runner's progress bar on sys.stderr (PythonProgress).
    pybind11::handle Progress;
    // What the runs measure: --stop-when, --metrics-from and --metrics.
    pybind11::handle StopWhen;
    pybind11::handle MetricsFrom;
    pybind11::handle Metrics;
};

} // namespace pelloria
