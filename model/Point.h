// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// A position in the arena's and the screen's coordinates, which are the same.
struct Point {
    std::int32_t X;
    std::int32_t Y;
    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace pelloria
