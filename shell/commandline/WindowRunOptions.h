// SPDX-License-Identifier: MIT
#pragma once

#include "options/GivenOptions.h"

namespace pelloria {

// The window's share of the runner's options, and its own run options, as the
// option table reads them. With a clock start the window replays the runner's run
// of the same options.
struct WindowRunOptions : GivenOptions {
    bool IsReplay() const { return ClockStart.has_value(); }
};

} // namespace pelloria
