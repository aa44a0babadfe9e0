// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The report's charts of the indices as inline SVG, drawn from their rows in
// plain C++, so that a report needs neither Qt nor the chart module. Every chart
// names its settings whole and ticks its axes at round numbers with 0 among them.
class SvgIndexCharts {
public:
    // The page's style sheet for the charts: their font, colours and strokes.
    static std::string Style();

    // S1 and ST of each setting with their intervals; beside them S1_settings and
    // ST_settings, filled, with the raw indices as outlines, when the rows have them.
    static std::string SobolBars(std::string_view metric, const std::vector<IndexRow>& rows);
    // S2 (and S2_settings) of each pair.
    static std::string PairBars(std::string_view metric, const std::vector<IndexRow>& rows);
    // mu* against sigma, with mu*'s interval and the mu* of no effect.
    static std::string MorrisPlot(std::string_view metric, const std::vector<IndexRow>& rows);
    // PRCC of each setting on -1..1, with its interval.
    static std::string PrccBars(std::string_view metric, const std::vector<IndexRow>& rows);
    // The seed's share of each metric, a whisker where it has an interval.
    static std::string SeedShareBars(const std::vector<IndexRow>& seedRows);
    // One metric's ST and S1 (their _settings when given) or mu* of each setting
    // against the points used; empty when there is none of these.
    static std::string Convergence(std::string_view metric,
                                   const std::vector<IndexConvergence>& series);
};

} // namespace pelloria
