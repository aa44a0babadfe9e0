// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/StepSpans.h"

#include <cstdint>

namespace pelloria {

// StepSpans::Of with a division only when a step leaves the span of the one
// before: steps that come in order cost a comparison each.
class StepCursor {
public:
    explicit StepCursor(StepSpans spans) : Spans(spans), Next(spans.FirstStep(1)) {}

    std::int64_t Of(std::int64_t step)
    {
        if (step < Start || step >= Next) {
            Span = Spans.Of(step);
            Start = Spans.FirstStep(Span);
            Next = Spans.FirstStep(Span + 1);
        }
        return Span;
    }

private:
    StepSpans Spans;
    std::int64_t Span = 0;
    std::int64_t Start = 0;
    std::int64_t Next;
};

} // namespace pelloria
