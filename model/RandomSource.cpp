// SPDX-License-Identifier: MIT
#include "RandomSource.h"

#include "Clock.h"

namespace pelloria {

// Ties the generator to a clock it does not own, which must outlive every later reseeding.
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
