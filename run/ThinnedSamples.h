// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunObserver.h"

#include <cstdint>
#include <optional>

namespace pelloria {

// Passes on to `kept` the samples that a history thinned to every K-th step
// holds: step 0, every step that is a multiple of K, and the last step. Which
// step is the last is known only once the run has ended, so a sample that is not
// a multiple of K is held back and passed on by Finish when no other came after
// it. With K = 1 every sample is passed on as it comes.
class ThinnedSamples final : public RunObserver {
public:
    ThinnedSamples(RunObserver& kept, std::int64_t every);

    void OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls) override;
    // Passes on the last sample when it was held back. Call once, after the run.
    void Finish();

    // The samples kept of a run of `steps` steps: those of 0, K, 2K, ... and of
    // `steps` when it is not a multiple of K.
    static std::int64_t Count(std::int64_t steps, std::int64_t every);

private:
    struct Sample {
        std::int64_t Step;
        std::int32_t PBowls;
        std::int32_t CBowls;
    };

    RunObserver& Kept;
    std::int64_t Every;
    std::optional<Sample> Held;
};

} // namespace pelloria
