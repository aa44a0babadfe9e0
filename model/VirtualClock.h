// SPDX-License-Identifier: MIT
#pragma once

#include "model/Clock.h"

#include <cstdint>

namespace pelloria {

// The clock of a run that can be played again: the seeding reads the start T, and
// everything inside step k reads T + floor(k * I / 1000), I being the step interval
// in milliseconds. Runs with the same start and settings are the same run.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t start = 0) : Start(start), Reading(start) {}

    std::int64_t SecondsSinceEpoch() const override { return Reading; }

    std::int64_t StartSeconds() const { return Start; }

    // What the clock reads inside `step`, for a start and a step interval.
    static std::int64_t ReadingForStep(std::int64_t start, std::int64_t step,
                                       std::int64_t intervalMs)
    {
        return start + step * intervalMs / 1000;
    }

    // Reads the start again, for a seeding.
    void Restart() { Reading = Start; }

    // Reads the time of `step` of a run stepping every `intervalMs`.
    void EnterStep(std::int64_t step, std::int64_t intervalMs)
    {
        Reading = ReadingForStep(Start, step, intervalMs);
    }

private:
    std::int64_t Start;
    std::int64_t Reading;
};

} // namespace pelloria
