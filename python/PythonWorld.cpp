// SPDX-License-Identifier: MIT
#include "python/PythonWorld.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace py = pybind11;

namespace pelloria {

namespace {

// Time between two looks for signals, whatever a step costs in this build and on
// this machine; the step before a look is painted whole, so that the picture is
// right if the look stops the stepping.
constexpr std::chrono::milliseconds SignalCheckEvery{50};

} // namespace

PythonWorld::PythonWorld(const RunConfig& config, std::optional<std::int32_t> graphScale)
    : Run(config)
{
    if (graphScale) {
        Run.SetGraphScale(*graphScale);
    }
    Run.Begin();
}

void PythonWorld::SetGraphScale(std::int32_t scale)
{
    RefuseWhileStepping();
    Run.SetGraphScale(scale);
}

void PythonWorld::Step(std::int64_t steps)
{
    RefuseWhileStepping();
    Stepping = true;
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{Stepping};
    for (std::int64_t done = 0; done < steps;) {
        {
            const py::gil_scoped_release unlocked;
            const auto look = std::chrono::steady_clock::now() + SignalCheckEvery;
            for (bool last = false; !last;) {
                ++done;
                last = done == steps || std::chrono::steady_clock::now() >= look;
                Run.Advance(last);
            }
        }
        if (done < steps && PyErr_CheckSignals() != 0) {
            throw py::error_already_set();
        }
    }
}

std::int64_t PythonWorld::StepsDone() const
{
    RefuseWhileStepping();
    return Run.StepsDone();
}

const CBowlWorld& PythonWorld::World() const
{
    RefuseWhileStepping();
    return Run.World();
}

const SceneImage& PythonWorld::Picture() const
{
    RefuseWhileStepping();
    return *Run.Picture();
}

void PythonWorld::RefuseWhileStepping() const
{
    if (Stepping) {
        throw std::runtime_error("this World is stepping in another thread; use it once its "
                                 "step() has returned");
    }
}

} // namespace pelloria
