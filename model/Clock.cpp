// SPDX-License-Identifier: MIT
#include "model/Clock.h"

#include <ctime>

namespace pelloria {

// Reads the system time in whole seconds, so calls close together can return equal values.
std::int64_t WallClock::SecondsSinceEpoch() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace pelloria
