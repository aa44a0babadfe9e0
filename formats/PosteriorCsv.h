// SPDX-License-Identifier: MIT
#pragma once

#include "formats/TargetValues.h"
#include "run/RunMetric.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// One accepted particle of a calibration: its settings' values, its importance
// weight, its distance from the observation, its targets' values and the clock
// start of its first run, which replays it.
struct PosteriorParticle {
    std::vector<std::int32_t> Values;
    double Weight = 0;
    double Distance = 0;
    TargetValues Targets;
    std::int64_t ClockStart = 0;
};

// A calibration's particles and what they are of.
struct Posterior {
    std::vector<std::string> Settings;
    std::vector<std::string> Targets;
    std::vector<PosteriorParticle> Particles;
};

// --posterior: one row per particle, "particle", each varied setting, "weight",
// "distance", each target's value (empty where the run has none), "clock_start".
// The numbers are written as the shortest text that reads back as the same double.
class PosteriorCsv {
public:
    static constexpr std::string_view PARTICLE = "particle";
    static constexpr std::string_view WEIGHT = "weight";
    static constexpr std::string_view DISTANCE = "distance";

    static std::string Text(std::span<const std::string> settings,
                            std::span<const RunMetric> targets,
                            std::span<const PosteriorParticle> particles);
    // Reads back what Text wrote; CliError naming `where` for anything else.
    static Posterior Parse(std::string_view text, const std::string& where);
};

} // namespace pelloria
