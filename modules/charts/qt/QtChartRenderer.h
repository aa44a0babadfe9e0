// SPDX-License-Identifier: MIT
#pragma once

#include "modules/charts/ChartRenderer.h"
#include "modules/charts/qt/GuiSession.h"

namespace pelloria {

// The charts drawn with Qt Charts, as the chart module and the tests draw them.
class QtChartRenderer final : public ChartRenderer {
public:
    std::string Population(const PlotRecorder& recorder, const ChartPage& page) override;
    std::string Phase(const PhaseTrace& trace, std::int64_t steps, const ChartPage& page) override;
    std::string Summary(const SweepOutcome& outcome, std::string_view firstSetting,
                        std::string_view secondSetting, const ChartPage& page) override;

private:
    GuiSession Gui;
};

} // namespace pelloria
