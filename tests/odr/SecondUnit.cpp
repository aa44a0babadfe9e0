// SPDX-License-Identifier: MIT
#include "Replay.h"

namespace pelloria::odr_fixture {

// Builds and destroys its own Replay in this unit; "second" gives 6.
std::size_t SecondUnit()
{
    Replay replay;
    replay.Path = "second";
    return replay.Path.size();
}

} // namespace pelloria::odr_fixture
