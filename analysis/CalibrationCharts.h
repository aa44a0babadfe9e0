// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "formats/CountSeries.h"
#include "formats/GenerationsCsv.h"
#include "formats/PosteriorCsv.h"

#include <span>
#include <string>
#include <vector>

namespace pelloria {

// The calibration report's charts, as SVG drawn on SvgCanvas with the index
// charts' classes and a few of their own (Style).
class CalibrationCharts {
public:
    static std::string Style();
    // One setting's prior sample (the first generation, outlined) and posterior
    // (weighted, filled) as histograms over its range, with the posterior's
    // median and 90 % interval marked.
    static std::string Marginal(const VariedSetting& range, std::size_t setting,
                                std::span<const PosteriorParticle> prior,
                                std::span<const PosteriorParticle> posterior);
    // The posterior's particles over two settings' ranges.
    static std::string Pair(const VariedSetting& x, std::size_t xi, const VariedSetting& y,
                            std::size_t yi, std::span<const PosteriorParticle> posterior);
    // Each generation's tolerance (the first's, infinite, left out) and its
    // seed's floor, dashed.
    static std::string Tolerance(std::span<const GenerationRecord> generations);
    // One kind's counts in the predictive runs, their 5-95 % band at each step
    // kept, and the observed counts over it when the observation was a history.
    static std::string Predictive(std::string_view kind, bool prey,
                                  std::span<const CountSeries> runs, const CountSeries& observed);
};

} // namespace pelloria
