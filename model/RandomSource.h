// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

class Clock;

// The 15-bit linear congruential generator the simulation draws from. Each world
// owns one; reseeding reads the world's clock, so two reseedings within the same
// clock second restart the same sequence, which the dynamics rely on.
class RandomSource {
public:
    explicit RandomSource(const Clock& clock) { SetClock(clock); }

    // State becomes the clock's seconds, truncated to 32 bits. Every creature's
    // move reseeds, so a clock with stored seconds is read without a call.
    void Reseed()
    {
        State = static_cast<std::uint32_t>(StoredSeconds != nullptr ? *StoredSeconds : ReadClock());
    }
    void SetState(std::uint32_t state) { State = state; }
    std::uint32_t GetState() const { return State; }

    // 0..32767: bits 16 to 30 of the advanced state.
    std::int32_t Next()
    {
        State = State * 214013u + 2531011u;
        return static_cast<std::int32_t>((State >> 16) & 0x7fffu);
    }

    // -16383..16384. Callers take `CentredRand() % n` with C++'s truncating
    // remainder, which keeps the sign of the draw.
    std::int32_t CentredRand() { return Next() - 16383; }

    bool Coin() { return CentredRand() % 2 != 0; }

    const Clock& GetClock() const { return *TimeSource; }
    void SetClock(const Clock& clock);

private:
    std::int64_t ReadClock() const;

    const Clock* TimeSource = nullptr;
    const std::int64_t* StoredSeconds = nullptr;
    std::uint32_t State = 0;
};

} // namespace pelloria
