// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// Where the random source reads the time it reseeds from. The window injects the
// wall clock; tests and the headless runner inject a clock they set themselves,
// which is what makes a run reproducible.
class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t SecondsSinceEpoch() const = 0;
    // Where a clock that only reports a stored value keeps it, so that a reader
    // may look there instead of calling; nullptr for any other clock.
    virtual const std::int64_t* StoredSeconds() const { return nullptr; }
};

class WallClock final : public Clock {
public:
    std::int64_t SecondsSinceEpoch() const override;
};

// A clock that reads whatever its owner last set. Not synchronised: one world,
// one thread.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t seconds = 0) : Seconds(seconds) {}
    std::int64_t SecondsSinceEpoch() const override { return Seconds; }
    const std::int64_t* StoredSeconds() const override { return &Seconds; }
    void Set(std::int64_t seconds) { Seconds = seconds; }

private:
    std::int64_t Seconds;
};

} // namespace pelloria
