// SPDX-License-Identifier: MIT
#pragma once

#include "display/NullSurface.h"
#include "display/ScenePainter.h"
#include "display/ScreenRegion.h"
#include "model/RepaintSink.h"

namespace pelloria {

class CBowlWorld;
class ScreenSurface;

// The window's picture of a run, kept as its platform keeps it: the world's repaint
// requests gather, and each paint erases them and draws the scene clipped to them,
// so pixels outside keep what an earlier paint left. Every paint ages the CBOWLs,
// whether or not anyone sees it.
class ShownPicture final : public RepaintSink {
public:
    void RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) override
    {
        Pending.Add({left, top, right, bottom});
    }
    void Invalidate(const Rect& r) { Pending.Add(r); }

    // A paint of the gathered requests onto `screen`.
    void Paint(CBowlWorld& world, ScreenSurface& screen);
    // A paint that no one looks at before the next step. The next step repaints
    // what every step repaints, so only the rest is drawn; often that is nothing.
    void PaintBeforeAStep(CBowlWorld& world, ScreenSurface& screen);
    // A paint of a picture that no one keeps.
    void PaintUnseen(CBowlWorld& world);
    // A paint of the gathered requests that ages no one: the picture the last paint
    // drew, with whatever changed since in how it is drawn (the graph scale).
    void PaintAsShown(const CBowlWorld& world, ScreenSurface& screen);

    const ScreenRegion& PendingRegion() const { return Pending; }

private:
    void PaintRegion(CBowlWorld& world, ScreenSurface& screen, const ScreenRegion& region);

    ScreenRegion Pending;
    ScenePens Pens;
    NullSurface Unseen;
};

} // namespace pelloria
