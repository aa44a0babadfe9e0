#include "RandomSource.h"

#include "Clock.h"

namespace pelloria {

void RandomSource::Reseed()
{
    State = static_cast<std::uint32_t>(TimeSource->SecondsSinceEpoch());
}

} // namespace pelloria
