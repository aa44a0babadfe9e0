// SPDX-License-Identifier: MIT
#pragma once

#include "RunConfig.h"
#include "SceneImage.h"
#include "SimulationRun.h"

#include <cstdint>

namespace pelloria {

// The world of pelloria.World: a run of the runner, moved on by the caller, with the
// window's picture of it kept up to date as pelloria-sim --png draws it.
class PythonWorld {
public:
    explicit PythonWorld(const RunConfig& config);

    // Runs `steps` steps, each followed by its paint. Between steps it looks for
    // Python signals now and then, so Ctrl-C stops it after a whole step and its
    // paint; the world stays usable.
    void Step(std::int64_t steps);

    std::int64_t StepsDone() const { return Run.StepsDone(); }
    std::int64_t ClockStart() const { return Run.Config().ClockStart; }
    const CBowlWorld& World() const { return Run.World(); }
    const SceneImage& Picture() const { return Screen; }

private:
    SceneImage Screen;
    SimulationRun Run;
};

} // namespace pelloria
