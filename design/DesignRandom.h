// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace pelloria {

// The design's own randomness. The standard fixes mt19937_64's output but not
// its distributions', so the draws are made here: the same seed gives the same
// design on every machine.
class DesignRandom {
public:
    explicit DesignRandom(std::uint64_t seed) : Engine(seed) {}

    // Uniform on 0..count-1; count > 0.
    std::uint64_t Below(std::uint64_t count);
    // Uniform on [0, 1), in steps of 2^-53.
    double Unit();

private:
    std::mt19937_64 Engine;
};

} // namespace pelloria
