// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// Receives the living counts after the paint that follows step k (k = 0: after the
// first paint of the seeded world), for k = 0, 1, ..., N in order, where N is the
// run's steps or the step its stop condition ended it at.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) = 0;
    // After the last sample of the run, whether it ran all its steps or stopped.
    virtual void OnFinished() {}
};

} // namespace pelloria
