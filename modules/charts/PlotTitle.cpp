// SPDX-License-Identifier: MIT
#include "modules/charts/PlotTitle.h"

#include "options/OptionTable.h"
#include "options/SettingsHelp.h"

namespace pelloria {

// Joins the title's parts in a fixed order; the clock start and the seeding are there for any run,
// so a run with only default settings still gets a title of two parts.
std::string PlotTitle(const RunConfig& config)
{
    static constexpr const char* SEPARATOR = " \u00b7 ";
    std::string title = "clock " + std::to_string(config.ClockStart);
    for (const SettingValue& set : config.Settings) {
        if (set.Setting->Default != set.Value) {
            title += SEPARATOR + std::string(set.Setting->Name) + " " + std::to_string(set.Value);
        }
    }
    // A frame size that is absent and one equal to the default both add nothing.
    if (config.FrameSize && *config.FrameSize != FRAME_DEFAULT) {
        title += std::string(SEPARATOR) + "frame " +
                 std::string(OptionTable::FrameWord(*config.FrameSize));
    }
    return title + SEPARATOR + SettingsHelp::SeedingName(config.Seed());
}

} // namespace pelloria
