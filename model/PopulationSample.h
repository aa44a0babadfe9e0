// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// Living creatures of each kind, as counted at the last step that wrote the entry.
struct PopulationSample {
    std::int32_t PBowlCount = 0;
    std::int32_t CBowlCount = 0;
    friend bool operator==(const PopulationSample&, const PopulationSample&) = default;
};

} // namespace pelloria
