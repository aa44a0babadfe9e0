// SPDX-License-Identifier: MIT
#include "design/AbcProposal.h"

#include "design/DesignRandom.h"
#include "model/SettingTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pelloria {

namespace {

// SplitMix64's finaliser: nearby inputs give unrelated seeds.
std::uint64_t Mix(std::uint64_t value)
{
    // Without this addition an input of 0 would stay 0 through the steps below. The arithmetic
    // wraps modulo 2^64 by design.
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// A standard normal draw by Box and Muller, from two of the stream's uniforms.
double Gaussian(DesignRandom& random)
{
    // Unit can return 0 but not 1; subtracting from 1 keeps 0 away from the logarithm.
    const double u = 1.0 - random.Unit(); // in (0, 1]
    const double v = random.Unit();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

constexpr int MOVES = 1000;

} // namespace

AbcProposal::AbcProposal(const std::vector<VariedSetting>& vary)
{
    for (const VariedSetting& varied : vary) {
        const SettingSpec* setting = SettingTable::Find(varied.Name);
        if (setting == nullptr) {
            throw std::logic_error("AbcProposal: unknown setting " + varied.Name);
        }
        Scales.emplace_back(*setting, varied);
        // The first factor is converted so that the product is computed in double and cannot
        // overflow an int: a multiple of 5 gives 25.
        Steps.push_back(static_cast<double>(setting->Multiple) * setting->Multiple);
    }
}

// Mixing between the steps makes the order count: generation 1, candidate 2 and generation 2,
// candidate 1 would share a seed if the numbers were merely combined by xor.
std::uint64_t AbcProposal::StreamSeed(std::uint64_t seed, std::int64_t generation,
                                      std::int64_t candidate)
{
    return Mix(Mix(Mix(seed) ^ static_cast<std::uint64_t>(generation)) ^
               static_cast<std::uint64_t>(candidate));
}

std::vector<std::int32_t> AbcProposal::Prior(std::uint64_t seed, std::int64_t generation,
                                             std::int64_t candidate) const
{
    DesignRandom random(StreamSeed(seed, generation, candidate));
    std::vector<std::int32_t> values;
    values.reserve(Scales.size());
    for (const VariedScale& scale : Scales) {
        values.push_back(scale.Cell(random.Unit()));
    }
    return values;
}

// Needs at least one particle, and running totals of the weights in the particles' order. Each row
// a of `factor` is read up to column a only.
std::vector<std::int32_t>
AbcProposal::Perturbed(std::uint64_t seed, std::int64_t generation, std::int64_t candidate,
                       std::span<const std::vector<std::int32_t>> particles,
                       std::span<const double> cumulativeWeights,
                       const std::vector<std::vector<double>>& factor) const
{
    DesignRandom random(StreamSeed(seed, generation, candidate));
    const double total = cumulativeWeights.back();
    const double pick = random.Unit() * total;
    // The first total above the pick wins: with totals 0.2, 0.5, 1.0, a pick of 0.3 takes particle
    // 1 and a pick of 0.5 takes particle 2. A particle of weight 0 adds nothing to the total and
    // so is passed over.
    const auto found = std::upper_bound(cumulativeWeights.begin(), cumulativeWeights.end(), pick);
    // The clamp covers a search that finds nothing, as when the total is 0.
    const std::size_t parent = std::min<std::size_t>(
        static_cast<std::size_t>(found - cumulativeWeights.begin()), particles.size() - 1);
    const std::vector<std::int32_t>& from = particles[parent];
    const std::size_t k = Scales.size();
    std::vector<double> normal(k);
    std::vector<std::int32_t> moved(k);
    for (int attempt = 0; attempt < MOVES; ++attempt) {
        for (double& z : normal) {
            z = Gaussian(random);
        }
        bool inside = true;
        for (std::size_t a = 0; a < k && inside; ++a) {
            // With factor rows {2, 0} and {1, 3} and normals 0.5 and -1, the shifts are 1 and
            // -2.5, which is how settings come to move together.
            double shift = 0;
            for (std::size_t b = 0; b <= a; ++b) {
                shift += factor[a][b] * normal[b];
            }
            const std::optional<std::int32_t> value = Scales[a].Rounded(from[a] + shift);
            // One value out of range rejects the whole move, and the next attempt redraws all
            // normals; redrawing just that setting would distort the correlation. The 0 stored
            // here is never returned.
            inside = value.has_value();
            moved[a] = value.value_or(0);
        }
        if (inside) {
            return moved;
        }
    }
    return from;
}

std::vector<double> AbcProposal::SmallestSteps() const
{
    return Steps;
}

} // namespace pelloria
