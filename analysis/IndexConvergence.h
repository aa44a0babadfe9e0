// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/IndexRow.h"
#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelloria {

// The shares of a design's points on which its indices are estimated again: the
// first 1/8, 1/4, 1/2 and all of them.
inline constexpr std::array<std::size_t, 4> CONVERGENCE_DIVISORS{8, 4, 2, 1};

// For a Sobol design, S1 and ST (and with runs >= 2 S1_settings and ST_settings)
// of each metric that AnalyseDesign analyses and each varied setting; for a Morris
// design, mu*: each estimated again, with its interval, on the first share of
// the base points (or trajectories) for each of CONVERGENCE_DIVISORS, exactly as
// AnalyseDesign estimates it on a design of those points alone. A share of fewer
// than two points is left out, and a Sobol point whose interval is wider than
// MAX_HALF_WIDTH is left empty. The base points are the Sobol sequence's points
// N ... 2N - 1, so that each leading half, quarter and eighth of them is as evenly
// spread as the whole. Empty for other designs. Throws std::invalid_argument as
// AnalyseDesign does.
std::vector<IndexConvergence> IndexConvergences(const Design& design, std::int64_t runs,
                                                const std::vector<MetricColumn>& metrics);

} // namespace pelloria
