// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/SensitivityAnalysis.h"
#include "design/Design.h"

#include <vector>

namespace pelloria {

// The partial rank correlation coefficient (PRCC) of each varied setting with each
// metric, from its row means, for designs whose rows are drawn independently (a
// Latin hypercube, a design file): the settings' values and the metric are ranked,
// equal values sharing the mean of their ranks; the setting's ranks and the
// metric's are each freed of their linear dependence on the other settings' ranks;
// PRCC is the Pearson correlation of what is left. PRCC_conf is the 95 % bootstrap
// half-width over the design rows, each resample ranked anew. A setting that is
// constant, or that the other settings' ranks fix linearly, gets an empty PRCC, as
// does a setting whose other settings fix the metric's ranks linearly and every
// setting of a constant metric. Throws std::invalid_argument when a row does not
// hold one value per varied setting or a metric one mean per row.
std::vector<std::vector<IndexRow>> PrccIndices(const Design& design,
                                               const std::vector<std::vector<double>>& means,
                                               const std::vector<bool>& constant);

} // namespace pelloria
