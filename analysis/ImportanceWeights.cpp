// SPDX-License-Identifier: MIT
#include "analysis/ImportanceWeights.h"

#include <cmath>
#include <stdexcept>

namespace pelloria {

// Weighs particles by the inverse of their density under a mixture of Gaussian kernels centred on
// the previous particles. Cholesky factors the covariance once, and Of uses that factor to solve a
// small triangular system for each pair of particles, which avoids inverting the matrix. Callers
// must check for an empty factor first, because Of throws on one.
std::vector<std::vector<double>>
ImportanceWeights::Cholesky(const std::vector<std::vector<double>>& matrix)
{
    const std::size_t k = matrix.size();
    std::vector<std::vector<double>> factor(k, std::vector<double>(k, 0.0));
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = 0; b <= a; ++b) {
            double sum = matrix[a][b];
            for (std::size_t c = 0; c < b; ++c) {
                sum -= factor[a][c] * factor[b][c];
            }
            if (a == b) {
                // Written as a negation so that NaN is refused too. For rows (1, 2) and (2, 1),
                // the second pivot is 1 - 2 * 2 = -3, so the result is empty.
                if (!(sum > 0)) {
                    return {};
                }
                factor[a][a] = std::sqrt(sum);
            } else {
                factor[a][b] = sum / factor[b][b];
            }
        }
    }
    return factor;
}

std::vector<double> ImportanceWeights::Of(std::span<const std::vector<double>> particles,
                                          std::span<const std::vector<double>> previous,
                                          std::span<const double> previousWeights,
                                          const std::vector<std::vector<double>>& factor)
{
    if (previous.size() != previousWeights.size() || factor.empty()) {
        throw std::logic_error("ImportanceWeights: a weight for each particle and a kernel");
    }
    const std::size_t k = factor.size();
    std::vector<double> weights(particles.size());
    std::vector<double> solved(k);
    double total = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        double density = 0;
        for (std::size_t j = 0; j < previous.size(); ++j) {
            // Solves L y = x_i - x_j; the kernel's exponent is -|y|^2 / 2.
            double squares = 0;
            // Forward substitution: row a needs just the entries of solved before it, which this
            // pair has already overwritten, so one buffer serves all pairs.
            for (std::size_t a = 0; a < k; ++a) {
                double sum = particles[i][a] - previous[j][a];
                for (std::size_t c = 0; c < a; ++c) {
                    sum -= factor[a][c] * solved[c];
                }
                solved[a] = sum / factor[a][a];
                squares += solved[a] * solved[a];
            }
            density += previousWeights[j] * std::exp(-squares / 2);
        }
        // A particle can only have come from near some last particle, so its
        // density is not 0 unless it underflows; then it weighs as the nearest do.
        weights[i] = density > 0 ? 1 / density : 0;
        total += weights[i];
    }
    // Densities 0.5 and 0.25 weigh 2 and 4, which become 1/3 and 2/3. If every density
    // underflowed, the total is 0 and all particles weigh the same.
    for (double& weight : weights) {
        weight = total > 0 ? weight / total : 1.0 / static_cast<double>(weights.size());
    }
    return weights;
}

} // namespace pelloria
