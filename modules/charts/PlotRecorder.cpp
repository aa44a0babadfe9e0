// SPDX-License-Identifier: MIT
#include "modules/charts/PlotRecorder.h"

namespace pelloria {

// Passes each sample on to the bins and the trace, and keeps the step at which a count first
// reached 0.
PlotRecorder::PlotRecorder(std::int64_t steps, std::int32_t columns)
    : StepCount(steps), PBowlBins(steps, columns), CBowlBins(steps, columns), Trace(steps)
{
}

void PlotRecorder::OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
{
    PBowlBins.Add(step, pbowls);
    CBowlBins.Add(step, cbowls);
    Trace.Add(step, pbowls, cbowls);
    // The first such step is kept, whatever the count does later.
    if (pbowls == 0 && !PBowlsGone) {
        PBowlsGone = step;
    }
    if (cbowls == 0 && !CBowlsGone) {
        CBowlsGone = step;
    }
}

} // namespace pelloria
