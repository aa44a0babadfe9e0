#pragma once

#include "Clock.h"
#include "VirtualClock.h"

#include <cstdint>

namespace pelloria {

// The clock the view's world reads: the wall clock, or in a replay the virtual
// clock of the run being replayed.
class ViewClock final : public Clock {
public:
    std::int64_t SecondsSinceEpoch() const override
    {
        return Replaying ? Virtual.SecondsSinceEpoch() : Wall.SecondsSinceEpoch();
    }

    void StartReplay(std::int64_t start)
    {
        Virtual = VirtualClock(start);
        Replaying = true;
    }
    bool IsReplay() const { return Replaying; }
    std::int64_t ReplayStart() const { return Virtual.StartSeconds(); }

    // For a seeding: the replay's clock reads its start again.
    void Restart() { Virtual.Restart(); }
    void EnterStep(std::int64_t step, std::int64_t intervalMs)
    {
        Virtual.EnterStep(step, intervalMs);
    }

private:
    WallClock Wall;
    VirtualClock Virtual;
    bool Replaying = false;
};

} // namespace pelloria
