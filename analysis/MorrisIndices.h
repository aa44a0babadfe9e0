// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/ReplicateRows.h"
#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"

#include <vector>

namespace pelloria {

// The Morris indices of each metric from its row means, trajectory by trajectory:
// the elementary effects of each varied setting in the unit scale, then mu, mu*,
// sigma (ddof 1) and mu*'s 95 % bootstrap half-width over the trajectories.
//
// With two runs or more per row, also mu_star_noise: the mu* that a setting with
// no effect would show at the seed's noise. Its elementary effect is then
// (e1 - e2) / Δ, e1 and e2 the independent noises of two row means, each of
// variance s² = σ²_w / R; taken as Gaussian, e1 - e2 has variance 2 s² and
// E|e1 - e2| = sqrt(2 s²) sqrt(2 / π), which is averaged over the setting's steps
// as 1 / |Δ| (Δ in the unit scale, as mu* is). The noise is pooled over the rows,
// so where it differs from row to row this is the mu* of the average noise.
//
// A metric whose entry in `skipped` is true gets its rows with every index empty.
// Throws std::invalid_argument when a step changes other than one setting.
std::vector<std::vector<IndexRow>> MorrisIndices(const Design& design,
                                                 const std::vector<ReplicateRows>& rows,
                                                 const std::vector<bool>& skipped);

} // namespace pelloria
