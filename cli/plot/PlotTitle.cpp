// SPDX-License-Identifier: MIT
#include "PlotTitle.h"

#include "Clock.h"
#include "OptionTable.h"

#include <memory>

namespace pelloria {

// Starts with the clock and adds only what differs from a default world, so a setting given
// explicitly at its default value does not show. A start of 5 with nothing changed gives "clock
// 5".
std::string PlotTitle(const RunConfig& config)
{
    static constexpr const char* SEPARATOR = " \u00b7 ";
    ManualClock clock(0);
    const auto defaults = std::make_unique<CBowlWorld>(clock);
    defaults->InitDefaults();

    std::string title = "clock " + std::to_string(config.ClockStart);
    for (const SettingValue& set : config.Settings) {
        // Field is a pointer to member, which reads this setting's default from the world.
        if ((*defaults).*(set.Setting->Field) != set.Value) {
            title += SEPARATOR + std::string(set.Setting->Name) + " " + std::to_string(set.Value);
        }
    }
    if (config.FrameSize && *config.FrameSize != defaults->FrameSize) {
        title += std::string(SEPARATOR) + "frame " +
                 std::string(OptionTable::FrameWord(*config.FrameSize));
    }
    return title;
}

} // namespace pelloria
