// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <vector>

namespace pelloria {

// Points with weights, as an importance sampler's population holds them: each
// point's coordinates, and a weight each, not necessarily summing to 1.
class WeightedSample {
public:
    // The weighted covariance, sum w (x - m)(x - m)' / sum w, a k-by-k matrix row
    // by row; no small-sample correction, as ABC-SMC's kernel takes it.
    static std::vector<std::vector<double>> Covariance(std::span<const std::vector<double>> points,
                                                       std::span<const double> weights);
    // Kish's effective sample size, (sum w)^2 / sum w^2.
    static double EffectiveSize(std::span<const double> weights);
    // The smallest value whose share of the weight, with every smaller one, is at
    // least q: the inverse of the weighted distribution function, 0 < q <= 1.
    static double Quantile(std::span<const double> values, std::span<const double> weights,
                           double q);
};

} // namespace pelloria
