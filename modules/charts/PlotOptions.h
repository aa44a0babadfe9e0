// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/PlotSize.h"

#include <optional>
#include <string>

namespace pelloria {

// The chart outputs the command line asked for and their size.
struct PlotOptions {
    std::optional<std::string> PlotPath;
    std::optional<std::string> PhasePlotPath;
    std::optional<std::string> SummaryPlotPath;
    PlotSize ChartSize;
};

} // namespace pelloria
