#pragma once

#include "SettingValue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelloria {

// The window's share of the runner's options, and its own run options. With a
// clock start the window replays the runner's run of the same options.
struct ReplayOptions {
    std::optional<std::int64_t> ClockStart;
    std::optional<std::int32_t> FrameSize;
    std::vector<SettingValue> Settings;
    std::optional<std::int32_t> GraphScale;
    bool Start = false;
    std::optional<std::int64_t> StopAt;

    bool IsReplay() const { return ClockStart.has_value(); }
    // Whether the initial update seeds as the runner does rather than as the
    // window alone does.
    bool SeedsAsRunner() const { return IsReplay() || FrameSize || !Settings.empty(); }
};

} // namespace pelloria
