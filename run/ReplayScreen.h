// SPDX-License-Identifier: MIT
#pragma once

#include "model/RepaintSink.h"

namespace pelloria {

// Where a replay session's world is shown. The world's repaint requests come here,
// and the session asks for the paint that follows each seeding and each step of a
// replay; the screen makes it through the session's Paint or TakeAgeingPaint.
class ReplayScreen : public RepaintSink {
public:
    // The whole view is to be painted again: the world of a start-up, or the
    // frame and creatures of a former arena size, which must vanish.
    virtual void RequestWholeRepaint() = 0;
    // A world was seeded; called after its repaint requests and before its paint.
    virtual void Seeded() {}
    // Paints what was requested, now. A paint not `seen` is looked at by no one
    // before the next step, so it only needs to be right where that step leaves it.
    virtual void PaintNow(bool seen) = 0;
};

} // namespace pelloria
