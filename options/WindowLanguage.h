// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

// The languages the window speaks, as --lang names them. Japanese is the
// window's own; English comes from its translation.
enum WindowLanguage : std::int32_t {
    LANGUAGE_JAPANESE = 0,
    LANGUAGE_ENGLISH = 1,
};

} // namespace pelloria
