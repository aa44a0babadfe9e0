// SPDX-License-Identifier: MIT
#pragma once

#include "display/DrawingSurface.h"
#include "display/ScreenRegion.h"

namespace pelloria {

// A surface that keeps what was drawn on it, as a window's screen does: a paint
// erases its region to the white background and draws only inside it, and every
// pixel outside keeps what an earlier paint left.
class ScreenSurface : public DrawingSurface {
public:
    // Erases `region` to white and clips every drawing that follows to it, until
    // the next BeginPaint. The pen and current position start afresh.
    virtual void BeginPaint(const ScreenRegion& region) = 0;
};

} // namespace pelloria
