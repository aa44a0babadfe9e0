// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <cstdint>
#include <span>

// The option table's rows in parts, each part in the order --help lists them and
// the parts in the order OptionTable joins them.
namespace pelloria::OptionRows {

inline constexpr std::uint16_t SIM_FORMS =
    FORM_RUN | FORM_SWEEP | FORM_DESIGN | FORM_FIND | FORM_CALIBRATE;
inline constexpr std::uint16_t MANY_RUNS = FORM_SWEEP | FORM_DESIGN | FORM_FIND;
// What a grid and a design have and a search does not: shards. A search keeps
// histories and a journal, and resumes from them.
inline constexpr std::uint16_t KEPT_RUNS = FORM_SWEEP | FORM_DESIGN;
inline constexpr std::uint8_t BOTH = PROGRAM_SIM | PROGRAM_WINDOW;

// The window's operands, what a run starts from, and what a single run writes
// of its counts and its world.
std::span<const OptionSpec> OfARun();
// A sweep's grid, a design, the runs of both and the merge of their parts.
std::span<const OptionSpec> OfManyRuns();
// A calibration: the observation, its targets, ABC-SMC's population and stops,
// rejection over a summary, and their outputs.
std::span<const OptionSpec> OfCalibration();
// A single run's movie and frames, and the charts of a run and of a sweep.
std::span<const OptionSpec> OfPictures();
// --find's search of a regime and the boxes that describe it.
std::span<const OptionSpec> OfFinding();

} // namespace pelloria::OptionRows
