// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.calibrate(): ABC-SMC as pelloria-sim --calibrate runs it, on C++
// threads with the GIL released, returning (posterior, generations), the frames
// of --posterior and --generations-out for the same arguments.
class PythonCalibrate {
public:
    struct Keywords {
        pybind11::handle Particles;
        pybind11::handle Generations;
        pybind11::handle MinAcceptance;
        pybind11::handle Runs;
        pybind11::handle Steps;
        pybind11::handle MetricsFrom;
        pybind11::handle ClockStart;
        pybind11::handle Jobs;
        pybind11::handle Seed;
        pybind11::handle Progress;
    };
    static pybind11::object Call(pybind11::handle observed, pybind11::handle vary,
                                 pybind11::handle targets, const Keywords& keywords,
                                 const pybind11::kwargs& settings);
};

} // namespace pelloria
