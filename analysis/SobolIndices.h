// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"

#include <vector>

namespace pelloria {

// The Sobol indices of each metric from its row means in Saltelli order (A,
// AB_1..AB_k, [BA_1..BA_k], B per base point): for each varied setting S1
// (Saltelli 2010) and ST (Jansen), then with second order S2 of each pair, with
// 95 % bootstrap half-widths over the base points. The outputs are centred first,
// as the estimators of S1 and S2 are not shift-invariant. A constant metric gets
// its rows with every index empty.
std::vector<std::vector<IndexRow>> SobolIndices(const Design& design,
                                                const std::vector<std::vector<double>>& means,
                                                const std::vector<bool>& constant);

} // namespace pelloria
