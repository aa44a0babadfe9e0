// SPDX-License-Identifier: MIT
#include "PythonWorld.h"

#include "ArenaBounds.h"

#include <pybind11/pybind11.h>

namespace pelloria {

namespace {

// Steps between two looks for signals; the step before a look is painted whole,
// so that the picture is right if the look stops the stepping.
constexpr std::int64_t SignalCheckEvery = 4096;

} // namespace

PythonWorld::PythonWorld(const RunConfig& config)
    : Screen(config.FrameSize.value_or(FRAME_MID)), Run(config)
{
    Run.Begin(&Screen);
}

void PythonWorld::Step(std::int64_t steps)
{
    for (std::int64_t done = 1; done <= steps; ++done) {
        const bool look = done % SignalCheckEvery == 0;
        Run.Advance(&Screen, look || done == steps);
        if (look && PyErr_CheckSignals() != 0) {
            throw pybind11::error_already_set();
        }
    }
}

} // namespace pelloria
