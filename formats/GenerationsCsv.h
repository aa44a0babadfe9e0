// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// One generation of ABC-SMC: the tolerance its particles met (infinite for the
// first, the prior's), the share of its candidates accepted, the runs made so far
// (every candidate's, and the seed floor's), the particles' effective sample size,
// and the seed's floor measured at its best particles.
struct GenerationRecord {
    std::int64_t Generation = 0;
    double Tolerance = 0;
    double Acceptance = 0;
    std::int64_t Runs = 0;
    double EffectiveSize = 0;
    double SeedFloor = 0;
};

// --generations-out: one row per generation, in order.
class GenerationsCsv {
public:
    static constexpr std::string_view HEADER =
        "generation,tolerance,acceptance,runs,effective_size,seed_floor";

    static std::string Text(std::span<const GenerationRecord> generations);
    // Reads back what Text wrote; CliError naming `where` for anything else.
    static std::vector<GenerationRecord> Parse(std::string_view text, const std::string& where);
};

} // namespace pelloria
