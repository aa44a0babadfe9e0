// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.experiment(): a design run as pelloria-sim --design runs it, on C++
// threads with the GIL released, and (summary, indices) as --summary and
// --indices write them. Its keywords stand for the runner's options, with their
// defaults, and are held to the same rules (DesignRules): one the method does not
// take is refused, as the runner refuses the option.
class PythonExperiment {
public:
    // The keywords of a design's options, None when not given.
    struct DesignKeywords {
        pybind11::handle Vary;
        pybind11::handle Samples;
        pybind11::handle Levels;
        pybind11::handle SecondOrder;
        pybind11::handle DesignSeed;
        pybind11::handle Bootstrap;
    };
    // The keywords of how its runs run.
    struct RunKeywords {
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

    static pybind11::object Call(pybind11::handle design, const DesignKeywords& keywords,
                                 const RunKeywords& running, const pybind11::kwargs& settings);
};

} // namespace pelloria
