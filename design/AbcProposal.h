// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "design/VariedScale.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pelloria {

// The candidates of ABC-SMC. Each candidate has a random stream of its own, made
// from the seed, its generation and its number in that generation, so that the
// candidates, and which of them are accepted, do not depend on how many workers
// run them or which finishes first.
class AbcProposal {
public:
    explicit AbcProposal(const std::vector<VariedSetting>& vary);

    // A draw from the prior: uniform over each range, its values as a Latin
    // hypercube's cells map the unit interval (VariedScale::Cell).
    std::vector<std::int32_t> Prior(std::uint64_t seed, std::int64_t generation,
                                    std::int64_t candidate) const;
    // A last particle, drawn by its weight, moved by the Gaussian kernel whose
    // covariance has the Cholesky factor `factor`, and rounded to the settings'
    // values. A move that leaves a range is drawn again, so that every candidate
    // lies inside them; after many such, the particle stays where it was.
    std::vector<std::int32_t> Perturbed(std::uint64_t seed, std::int64_t generation,
                                        std::int64_t candidate,
                                        std::span<const std::vector<std::int32_t>> particles,
                                        std::span<const double> cumulativeWeights,
                                        const std::vector<std::vector<double>>& factor) const;
    // Each setting's smallest step, squared: the variance added to a kernel whose
    // covariance is singular (a setting all particles agree on), so that it can
    // still move.
    std::vector<double> SmallestSteps() const;

    // The stream of one candidate.
    static std::uint64_t StreamSeed(std::uint64_t seed, std::int64_t generation,
                                    std::int64_t candidate);

private:
    std::vector<VariedScale> Scales;
    std::vector<double> Steps;
};

} // namespace pelloria
