// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionTable.h"
#include "run/PaintedRun.h"
#include "run/RunConfig.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelloria {

// The world of pelloria.World: a run of the runner, moved on by the caller, with the
// window's picture of it kept up to date as pelloria-sim --png draws it.
class PythonWorld {
public:
    // The graph drawn at `graphScale` from the seeding, as pelloria-sim
    // --graph-scale draws it; none: the world's own.
    PythonWorld(const RunConfig& config, std::optional<std::int32_t> graphScale);

    // Runs `steps` steps, each followed by its paint, with the GIL released. Between
    // steps it looks for Python signals now and then, so Ctrl-C stops it after a
    // whole step and its paint; the world stays usable. Called with the GIL held.
    void Step(std::int64_t steps);

    // The window's graph-scale command: the scale strip is drawn again at once, and
    // the rest of the graph takes the scale at the next step.
    void SetGraphScale(std::int32_t scale);

    // The steps done, the world and its picture; RuntimeError while another thread
    // steps it.
    std::int64_t StepsDone() const;
    const CBowlWorld& World() const;
    const SceneImage& Picture() const;
    // Fixed at the start: any thread may read it.
    std::int64_t ClockStart() const { return Run.Config().ClockStart; }
    // The SeedKind of its seeding, given or not.
    SeedKind Seeding() const { return Run.Config().Seed(); }
    // The word of the seeding given, which its state names; none without one.
    std::optional<std::string_view> SeedingGiven() const
    {
        if (!Run.Config().Seeding) {
            return std::nullopt;
        }
        return OptionTable::SeedingWord(*Run.Config().Seeding);
    }

private:
    void RefuseWhileStepping() const;

    PaintedRun Run;
    // Set and cleared with the GIL held, and read with it held, so that no other
    // Python thread reads or steps the world while a step runs without the GIL.
    bool Stepping = false;
};

} // namespace pelloria
