// SPDX-License-Identifier: MIT
#include "model/CBowlWorld.h"

namespace pelloria {

namespace {

// Stage is the number of steps the graph's 600 points span.
std::int32_t EntryIndex(std::int32_t stage, std::int32_t step)
{
    switch (stage) {
    case 2000:
        return static_cast<std::int32_t>(std::int64_t{step} * 3 / 10);
    case 6000:
        return step / 10;
    case 60000:
        return step / 100;
    case 600000:
        return step / 1000;
    default:
        return HISTORY_STOPPED;
    }
}

bool GraphDue(std::int32_t stage, std::int32_t step)
{
    switch (stage) {
    case 2000:
        return step % 10 == 0;
    case 6000:
        return step % 20 == 0;
    case 60000:
        return step % 40 == 0;
    case 600000:
        return step % 100 == 0;
    default:
        return false;
    }
}

} // namespace

// Ascending order reads every source entry before it is overwritten.
void CBowlWorld::CompactHistory(std::int32_t factor, std::int32_t keep)
{
    for (std::int32_t k = 0; k < keep; ++k) {
        History[static_cast<std::size_t>(k)] = History[static_cast<std::size_t>(k * factor)];
    }
}

bool CBowlWorld::UpdateHistory()
{
    const std::int32_t s = StepCount;
    if (s == 2001) {
        CompactHistory(3, 200);
        HistoryStage = 6000;
    } else if (s == 6001) {
        CompactHistory(10, 60);
        HistoryStage = 60000;
    } else if (s == 60001) {
        CompactHistory(10, 60);
        HistoryStage = 600000;
    } else if (s > 600000) {
        HistoryStage = HISTORY_STOPPED;
        return false;
    }

    const bool due = GraphDue(HistoryStage, s);
    const std::int32_t index = EntryIndex(HistoryStage, s);
    // A stage that does not match the counter (only possible if a caller edits
    // them by hand) must not write outside the history.
    if (index >= 0 && index < HISTORY_ENTRIES) {
        History[static_cast<std::size_t>(index)] = {CountLivingPBowls(), CountLivingCBowls()};
    }
    return due;
}

std::int32_t CBowlWorld::GraphPointCount() const
{
    return EntryIndex(HistoryStage, StepCount);
}

} // namespace pelloria
