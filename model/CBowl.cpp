// SPDX-License-Identifier: MIT
#include "CBowl.h"

namespace pelloria {

void CBowl::Move(std::int32_t frameSize, RandomSource& random)
{
    Move(ArenaBounds(frameSize), random);
}

} // namespace pelloria
