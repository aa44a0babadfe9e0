// SPDX-License-Identifier: MIT
#pragma once

#include "docs/ManPage.h"

namespace pelloria {

// Both pages show how to watch a headless run in the window, once the window takes
// the options that replay it.
class ReplayExample {
public:
    static void AddTo(ManPage& page);
};

} // namespace pelloria
