// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/ReplicateRows.h"
#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"

#include <vector>

namespace pelloria {

// The Sobol indices of each metric from its row means in Saltelli order (A,
// AB_1..AB_k, [BA_1..BA_k], B per base point): for each varied setting S1
// (Saltelli 2010) and ST (Jansen), then with second order S2 of each pair, with
// 95 % bootstrap half-widths over the base points. The outputs are centred first,
// as the estimators of S1 and S2 are not shift-invariant.
//
// With two runs or more per row, also the settings' indices (S1_settings,
// ST_settings, S2_settings), with the noise of a row's mean over its runs, s² =
// σ²_w / R, taken out. A row mean is f + ε with ε independent between rows, so:
// the variance of A and B holds V + s², and V_settings = V - s²; Jansen's
// numerator E[(f_A - f_AB)²] / 2 holds (s² + s²) / 2 = s²; the numerators of S1,
// E[f_B (f_AB - f_A)], and of S2, E[f_BA_i f_AB_j - f_A f_B], are products of
// distinct rows' noises, whose mean is 0, and need nothing taken out. These
// indices are shares of the settings' variance, so each is kept within 0..1; when
// V_settings is not above its own 95 % interval the settings' effect cannot be
// told apart from the seed's and every setting's is 0, with its interval.
//
// A metric whose entry in `skipped` is true gets its rows with every index empty.
std::vector<std::vector<IndexRow>> SobolIndices(const Design& design,
                                                const std::vector<ReplicateRows>& rows,
                                                const std::vector<bool>& skipped);

} // namespace pelloria
