// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.sweep(): every combination of the swept values, run as pelloria-sim
// --sweep runs them on C++ threads with the GIL released, and their summary; with
// progress=True the runner's bar of the runs.
class PythonSweep {
public:
    static pybind11::object Call(pybind11::handle axes, pybind11::handle runs,
                                 pybind11::handle steps, pybind11::handle clockStart,
                                 pybind11::handle jobs, pybind11::handle frame,
                                 pybind11::handle seeding, pybind11::handle progress,
                                 pybind11::handle stopWhen, pybind11::handle metricsFrom,
                                 pybind11::handle metrics, const pybind11::kwargs& settings);
};

} // namespace pelloria
