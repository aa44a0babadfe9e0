// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunConfig.h"
#include "run/SceneImage.h"
#include "run/SimulationRun.h"

#include <cstdint>
#include <memory>
#include <span>

namespace pelloria {

class PaintObserver;
class RunObserver;

// A run together with the window's picture of it, as the runner draws its --png and
// frames, the page its canvas and Python its World's picture. Without a picture the
// paints are still made, for no one, so the CBOWLs age as on screen.
class PaintedRun {
public:
    explicit PaintedRun(const RunConfig& config, bool withPicture = true);

    // The seeding and its paint, then one step and its paint at a time. A step not
    // `seen` is painted only as far as the next step leaves it showing.
    void Begin()
    {
        Run.Begin(Image.get());
        Begun = true;
    }
    void Advance(bool seen = true) { Run.Advance(Image.get(), seen); }
    // The whole run of the config's steps; see SimulationRun::Run.
    void RunAll(std::span<RunObserver* const> observers,
                const SimulationRun::ProgressCallback& progress = {},
                PaintObserver* frames = nullptr)
    {
        Run.Run(observers, Image.get(), progress, frames);
    }
    // The window's graph-scale command; before Begin the seeding's paint shows it.
    void SetGraphScale(std::int32_t scale)
    {
        Run.SetGraphScale(scale, Begun ? Image.get() : nullptr);
    }

    const SimulationRun& Simulation() const { return Run; }
    const CBowlWorld& World() const { return Run.World(); }
    std::int64_t StepsDone() const { return Run.StepsDone(); }
    const RunConfig& Config() const { return Run.Config(); }
    // Null without a picture.
    const SceneImage* Picture() const { return Image.get(); }
    SceneImage* Picture() { return Image.get(); }

private:
    std::unique_ptr<SceneImage> Image;
    SimulationRun Run;
    bool Begun = false;
};

} // namespace pelloria
