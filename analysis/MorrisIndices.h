// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"

#include <vector>

namespace pelloria {

// The Morris indices of each metric from its row means, trajectory by trajectory:
// the elementary effects of each varied setting in the unit scale, then mu, mu*,
// sigma (ddof 1) and mu*'s 95 % bootstrap half-width over the trajectories. A
// constant metric gets its rows with every index empty. Throws
// std::invalid_argument when a step changes other than one setting.
std::vector<std::vector<IndexRow>> MorrisIndices(const Design& design,
                                                 const std::vector<std::vector<double>>& means,
                                                 const std::vector<bool>& constant);

} // namespace pelloria
