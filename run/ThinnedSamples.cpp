// SPDX-License-Identifier: MIT
#include "run/ThinnedSamples.h"

#include <stdexcept>

namespace pelloria {

// Passes on the samples whose step is a multiple of `every` and holds back the latest one in
// between, so that Finish can still deliver the run's last step.
ThinnedSamples::ThinnedSamples(RunObserver& kept, std::int64_t every) : Kept(kept), Every(every)
{
    if (every < 1) {
        throw std::logic_error("ThinnedSamples: every step must be at least 1");
    }
}

void ThinnedSamples::OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
{
    if (step % Every == 0) {
        Held.reset();
        Kept.OnSample(step, pbowls, cbowls);
    } else {
        Held = Sample{step, pbowls, cbowls};
    }
}

void ThinnedSamples::Finish()
{
    if (Held) {
        Kept.OnSample(Held->Step, Held->PBowls, Held->CBowls);
        Held.reset();
    }
}

// For 10 steps and every 4, the samples are 0, 4, 8 and 10: 2 + 1 + 1. For 8 steps the last is
// already a multiple, which leaves 3.
std::int64_t ThinnedSamples::Count(std::int64_t steps, std::int64_t every)
{
    return steps / every + 1 + (steps % every == 0 ? 0 : 1);
}

} // namespace pelloria
