// SPDX-License-Identifier: MIT
#pragma once

#include "model/Clock.h"
#include "model/VirtualClock.h"

#include <cstdint>

namespace pelloria {

// The clock a session's world reads: the wall clock, or a virtual clock that starts
// at a given second and advances by the step interval with each step, as the
// runner's does. A replay reads the virtual clock; so do tests, which must not
// depend on the second they run in.
class SessionClock final : public Clock {
public:
    std::int64_t SecondsSinceEpoch() const override
    {
        return IsVirtual ? Virtual.SecondsSinceEpoch() : Wall.SecondsSinceEpoch();
    }

    void StartVirtual(std::int64_t start)
    {
        Virtual = VirtualClock(start);
        IsVirtual = true;
    }
    bool Virtualised() const { return IsVirtual; }

    // For a seeding: the virtual clock reads its start again.
    void Restart() { Virtual.Restart(); }
    void EnterStep(std::int64_t step, std::int64_t intervalMs)
    {
        Virtual.EnterStep(step, intervalMs);
    }

private:
    WallClock Wall;
    VirtualClock Virtual;
    bool IsVirtual = false;
};

} // namespace pelloria
