// SPDX-License-Identifier: MIT
#include "run/RunStart.h"

#include "model/CBowlWorld.h"

namespace pelloria {

void RunStart::Seed(CBowlWorld& world, std::optional<std::int32_t> frameSize,
                    std::span<const SettingValue> settings)
{
    world.InitDefaults();
    for (const SettingValue& set : settings) {
        world.*(set.Setting->Field) = set.Value;
    }
    if (frameSize) {
        world.SetFrameSize(*frameSize);
    }
    world.Seed(ChangesWorld(frameSize, settings) ? SEED_RESET : SEED_INITIAL);
}

} // namespace pelloria
