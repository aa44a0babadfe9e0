// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pelloria {

// pelloria.run(): one run's history, as pelloria-sim --csv writes it (every=K: as
// with --csv-every K), run with the GIL released, with progress=True the runner's
// bar of its steps. A history that cannot fit in the computer's memory raises
// MemoryError before the run, not found out by the kernel once the run has filled
// the memory. A run its stop condition ends early has the rows of its steps.
class PythonRun {
public:
    static pybind11::object Call(pybind11::handle steps, pybind11::handle clockStart,
                                 pybind11::handle frame, pybind11::handle seeding,
                                 pybind11::handle every, pybind11::handle progress,
                                 pybind11::handle stopWhen, const pybind11::kwargs& settings);
};

} // namespace pelloria
