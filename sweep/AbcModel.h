// SPDX-License-Identifier: MIT
#pragma once

#include "formats/TargetValues.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace pelloria {

// What ABC-SMC runs: given points of the varied settings, each point's targets'
// values. The simulation is one (SimulationModel); a test's stand-in with a known
// posterior is another, run through the same sampler.
class AbcModel {
public:
    virtual ~AbcModel() = default;

    // The runs of each point: point i of a call takes the clock starts
    // first + RunsPerPoint() * i + r, r = 0 .. RunsPerPoint() - 1, so that no two
    // runs share one.
    virtual std::int64_t RunsPerPoint() const = 0;
    // Every point's values, in the points' order whatever order they ran in;
    // `onRunDone`, when given, after each run on any thread.
    virtual std::vector<TargetValues> Run(std::span<const std::vector<std::int32_t>> points,
                                          std::int64_t firstClockStart,
                                          const std::function<void()>& onRunDone) = 0;
};

} // namespace pelloria
