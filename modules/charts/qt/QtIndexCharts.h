// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexCharts.h"
#include "modules/charts/qt/GuiSession.h"

namespace pelloria {

// The report's charts drawn with Qt Charts in the runner's chart style, as SVG.
class QtIndexCharts final : public IndexCharts {
public:
    std::string SobolBars(std::string_view metric, const std::vector<IndexRow>& rows) override;
    std::string MorrisPlot(std::string_view metric, const std::vector<IndexRow>& rows) override;
    std::string SeedShareBars(const std::vector<IndexRow>& seedRows) override;

private:
    GuiSession Gui;
};

} // namespace pelloria
