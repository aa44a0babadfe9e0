// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/PlotFormat.h"
#include "modules/charts/PlotSize.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelloria {

class PhaseTrace;
class PlotRecorder;
class SweepOutcome;

// The file a chart becomes: its size, its format and its title (UTF-8).
struct ChartPage {
    PlotSize Size;
    PlotFormat Format;
    std::string Title;
};

// Draws the charts into file bytes. The chart module makes it, so that only runs
// with charts load Qt's GUI; it starts the application the charts need. Throws
// CliError when a size leaves no room to plot in or a format cannot be written.
class ChartRenderer {
public:
    virtual ~ChartRenderer() = default;
    virtual std::string Population(const PlotRecorder& recorder, const ChartPage& page) = 0;
    virtual std::string Phase(const PhaseTrace& trace, std::int64_t steps,
                              const ChartPage& page) = 0;
    virtual std::string Summary(const SweepOutcome& outcome, std::string_view firstSetting,
                                std::string_view secondSetting, const ChartPage& page) = 0;
};

} // namespace pelloria
