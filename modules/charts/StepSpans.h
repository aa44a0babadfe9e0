// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

namespace pelloria {

// Steps 0 .. samples-1 cut into at most `spans` runs of consecutive steps, as even
// as whole steps allow; with fewer steps than spans each step has its own.
class StepSpans {
public:
    StepSpans(std::int64_t samples, std::int64_t spans)
        : Samples(std::max<std::int64_t>(samples, 1)),
          Count(std::clamp<std::int64_t>(spans, 1, Samples))
    {
    }

    std::int64_t Size() const { return Count; }
    // Both products stay below 2^63 for up to 2^31 samples and 2^31 spans.
    std::int64_t Of(std::int64_t step) const { return step * Count / Samples; }
    std::int64_t FirstStep(std::int64_t span) const { return (span * Samples + Count - 1) / Count; }
    std::int64_t LastStep(std::int64_t span) const { return FirstStep(span + 1) - 1; }

private:
    std::int64_t Samples;
    std::int64_t Count;
};

} // namespace pelloria
