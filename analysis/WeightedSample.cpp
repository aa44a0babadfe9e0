// SPDX-License-Identifier: MIT
#include "analysis/WeightedSample.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace pelloria {

// Computes summaries of weighted data without needing the weights to sum to 1, since each result
// is scaled by sums of the weights themselves. The functions share no state and can be called in
// any order. Covariance and Quantile throw std::logic_error on empty input or unequal lengths,
// while EffectiveSize takes an empty list and gives 0.
std::vector<std::vector<double>>
WeightedSample::Covariance(std::span<const std::vector<double>> points,
                           std::span<const double> weights)
{
    if (points.empty() || points.size() != weights.size()) {
        throw std::logic_error("WeightedSample: a weight for each point");
    }
    // The first point sets k; every other point must have at least as many coordinates, as they
    // are indexed unchecked.
    const std::size_t k = points.front().size();
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> mean(k, 0.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t a = 0; a < k; ++a) {
            mean[a] += weights[i] * points[i][a] / total;
        }
    }
    std::vector<std::vector<double>> covariance(k, std::vector<double>(k, 0.0));
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t a = 0; a < k; ++a) {
            // The matrix is symmetric, so only b <= a is summed; the loop after this one mirrors
            // it.
            for (std::size_t b = 0; b <= a; ++b) {
                covariance[a][b] +=
                    weights[i] * (points[i][a] - mean[a]) * (points[i][b] - mean[b]) / total;
            }
        }
    }
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            covariance[b][a] = covariance[a][b];
        }
    }
    return covariance;
}

double WeightedSample::EffectiveSize(std::span<const double> weights)
{
    double sum = 0;
    double squares = 0;
    for (const double weight : weights) {
        sum += weight;
        squares += weight * weight;
    }
    // Weights {1, 1, 2} give 16 / 6, about 2.67 points; all-zero weights give 0 instead of 0 / 0.
    return squares > 0 ? sum * sum / squares : 0.0;
}

double WeightedSample::Quantile(std::span<const double> values, std::span<const double> weights,
                                double q)
{
    if (values.empty() || values.size() != weights.size()) {
        throw std::logic_error("WeightedSample: a weight for each value");
    }
    // Indices are sorted rather than values, so each value keeps its weight.
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double below = 0;
    for (const std::size_t i : order) {
        // Values {3, 1, 2} with weights {1, 1, 2} and q = 0.5 need a sum of 2: value 1 reaches 1,
        // value 2 reaches 3 and is returned.
        below += weights[i];
        // A share within rounding of q counts as reaching it.
        if (below >= q * total * (1 - 1e-12)) {
            return values[i];
        }
    }
    return values[order.back()];
}

} // namespace pelloria
