// SPDX-License-Identifier: MIT
#pragma once

#include "design/Design.h"
#include "model/SettingSpec.h"
#include "options/ArgumentSpelling.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pelloria {

// The rules of a design's and a sweep grid's arguments, checked alike for every
// front end. Each mistake throws CliError with one line that names the arguments
// in the caller's spelling.
class DesignRules {
public:
    // LO to HI of a setting a design varies, each already within the setting's
    // range; `where` names the setting ("--vary pbowl-limit") and `text` writes the
    // range ("'20:200'") as the caller took them.
    static VariedSetting Varied(const SettingSpec& setting, std::int64_t lo, std::int64_t hi,
                                const std::string& where, const std::string& text,
                                const ArgumentSpelling& spelling);
    // The settings a generated design varies: one at least, and two for the
    // indices of sobol and morris.
    static void CheckVaried(const DesignSpec& spec, const ArgumentSpelling& spelling);
    // The size and the options that belong to one method. `given` holds those of
    // --samples, --levels, --second-order and --bootstrap that the caller set;
    // Samples counts only when given. Sobol and Morris need two base points or
    // trajectories at least.
    static void CheckOptions(const DesignSpec& spec, std::span<const std::string_view> given,
                             const ArgumentSpelling& spelling);
    // The least --samples of `method` that is at least `wanted`: a power of two for
    // sobol, any count for the others.
    static std::int64_t SamplesAtLeast(DesignMethod method, std::int64_t wanted);
    // The rows a generated design has, known before it is built.
    static std::int64_t Rows(const DesignSpec& spec);
    // `rows` design rows run `replicates` times each within the limit of runs.
    static void CheckRuns(std::int64_t rows, std::int64_t replicates,
                          const ArgumentSpelling& spelling);
    // A grid of `runs` runs within the limit of runs.
    static void CheckGrid(std::int64_t runs, const ArgumentSpelling& spelling);
};

} // namespace pelloria
