// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace pelloria {

// The bootstrap's draws: a 64-bit Mersenne Twister seeded with the design seed,
// each draw taken modulo the sample size, so that the same seed gives the same
// resamples with any standard library (its distributions are not portable).
class Resampler {
public:
    explicit Resampler(std::uint64_t seed) : Engine(seed) {}

    // Fills `picks` with picks.size() indices below picks.size(), with replacement.
    void Draw(std::vector<std::size_t>& picks);
    // How often each index below counts.size() is picked in counts.size() draws.
    void Count(std::vector<double>& counts);
    // For each of `resamples` resamples of the rows of `table` (rows of `width`
    // terms, one per point), the sum of each term over the picked rows: the
    // resamples' sums one after another.
    std::vector<double> Sums(const std::vector<double>& table, std::size_t width,
                             std::size_t resamples);

    // The 95 % half-width of a normal interval, 1.96 times the estimates'
    // standard deviation (ddof 1); estimates that are not finite are left out.
    // None with fewer than two.
    static std::optional<double> HalfWidth(const std::vector<double>& estimates);

private:
    std::mt19937_64 Engine;
};

} // namespace pelloria
