// SPDX-License-Identifier: MIT
#pragma once

#include "options/OptionSpec.h"

#include <cstdint>

namespace pelloria {

// The page's own parameter, beside the window's replay options it takes: the speed
// it runs at, steps at the window's step interval or as many as the browser's
// frames leave time for. Its fast speed is what the window's --fast is on the
// page, so the replay lines write it here and the page reads it.
class PageSpeed {
public:
    enum Code : std::int32_t {
        REAL = 0,
        FAST = 1,
    };

    // speed=real|fast, a choice as the option table writes one.
    static const OptionSpec& Parameter();
};

} // namespace pelloria
