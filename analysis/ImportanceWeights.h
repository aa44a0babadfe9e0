// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <vector>

namespace pelloria {

// ABC-SMC's importance weights under a uniform prior: a particle accepted from
// the perturbation kernel weighs 1 / sum_j w_j K(x | x_j), where the x_j are the
// last generation's particles with weights w_j and K is the Gaussian density of
// covariance `kernel`. The prior's density is the same at every point of its
// box, and the kernel's constant the same for every particle, so both drop out of
// the normalised weights. The kernel's rounding to whole values and its cut at
// the ranges' ends are not taken into account: over ranges of many values both
// change the density little.
class ImportanceWeights {
public:
    // The lower-triangular L with L L' = `matrix`, or empty when it is not
    // positive definite.
    static std::vector<std::vector<double>>
    Cholesky(const std::vector<std::vector<double>>& matrix);
    // The new particles' weights, normalised to sum to 1. `factor` is the kernel
    // covariance's Cholesky factor.
    static std::vector<double> Of(std::span<const std::vector<double>> particles,
                                  std::span<const std::vector<double>> previous,
                                  std::span<const double> previousWeights,
                                  const std::vector<std::vector<double>>& factor);
};

} // namespace pelloria
