// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace pelloria {

// Both kinds' counts at some steps of a run, in rising order of the steps.
struct CountSeries {
    std::vector<std::int64_t> Steps;
    std::vector<std::int32_t> PBowls;
    std::vector<std::int32_t> CBowls;
};

} // namespace pelloria
