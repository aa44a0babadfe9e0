// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SensitivityAnalysis.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The report's charts as SVG text. The chart module draws them, so that only a
// run with a report loads Qt's GUI.
class IndexCharts {
public:
    virtual ~IndexCharts() = default;
    // S1 and ST of each varied setting as bars with their confidence intervals.
    virtual std::string SobolBars(std::string_view metric, const std::vector<IndexRow>& rows) = 0;
    // mu* against sigma of each varied setting, with mu*'s confidence interval.
    virtual std::string MorrisPlot(std::string_view metric, const std::vector<IndexRow>& rows) = 0;
    // The seed's share of each metric, one bar each.
    virtual std::string SeedShareBars(const std::vector<IndexRow>& seedRows) = 0;
};

} // namespace pelloria
