// SPDX-License-Identifier: MIT
#include "run/CycleStatistics.h"

#include "model/CBowlWorld.h"

namespace pelloria {

// Collects both counts of each sampled step in the window and hands them to Cycles::Of once, in
// Close. An extinction or the end of the run closes it, whichever comes first; later samples and
// calls then do nothing.
static_assert(CBowlWorld::PBOWL_SLOTS <= 0xffff && CBowlWorld::CBOWL_SLOTS <= 0xffff,
              "the cycles keep each count in 16 bits");

void CycleStatistics::OnSample(std::int64_t step, std::int32_t pbowls, std::int32_t cbowls)
{
    if (Closed) {
        return;
    }
    // Tested before From, so an extinction ahead of the window closes it empty.
    if (pbowls == 0 || cbowls == 0) {
        Close();
        return;
    }
    if (step >= From) {
        PBowlCounts.push_back(static_cast<std::uint16_t>(pbowls));
        CBowlCounts.push_back(static_cast<std::uint16_t>(cbowls));
    }
}

void CycleStatistics::Close()
{
    if (Closed) {
        return;
    }
    Closed = true;
    PBowlCycles = Cycles::Of(PBowlCounts);
    CBowlCycles = Cycles::Of(CBowlCounts);
    PBowlCounts = {};
    CBowlCounts = {};
}

} // namespace pelloria
