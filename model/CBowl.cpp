// SPDX-License-Identifier: MIT
#include "model/CBowl.h"

namespace pelloria {

void CBowl::Move(std::int32_t frameSize, RandomSource& random)
{
    Move(ArenaBounds(frameSize), random);
}

} // namespace pelloria
