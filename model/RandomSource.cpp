// SPDX-License-Identifier: MIT
#include "model/RandomSource.h"

#include "model/Clock.h"

namespace pelloria {

// Binds the generator to a clock by address, so the clock must outlive its use here.
void RandomSource::SetClock(const Clock& clock)
{
    TimeSource = &clock;
    StoredSeconds = clock.StoredSeconds();
}

std::int64_t RandomSource::ReadClock() const
{
    return TimeSource->SecondsSinceEpoch();
}

} // namespace pelloria
