// SPDX-License-Identifier: MIT
#include "display/ShownPicture.h"

#include "display/ScreenSurface.h"
#include "model/CBowlWorld.h"

namespace pelloria {

// Gathers repaint requests in Pending and spends them in paints, each of which leaves Pending
// empty. All but PaintAsShown go through PaintScene exactly once, even with nothing to draw,
// because that call ages the CBOWLs.
void ShownPicture::Paint(CBowlWorld& world, ScreenSurface& screen)
{
    PaintRegion(world, screen, Pending);
}

void ShownPicture::PaintBeforeAStep(CBowlWorld& world, ScreenSurface& screen)
{
    // Works on a copy; PaintRegion then clears all of Pending, including the parts left undrawn
    // here.
    ScreenRegion lasting = Pending;
    for (const Rect& r : world.EveryStepRepaints()) {
        lasting.Subtract(r);
    }
    PaintRegion(world, screen, lasting);
}

void ShownPicture::PaintUnseen(CBowlWorld& world)
{
    PaintScene(world, Unseen, Pens);
    Pending.Clear();
}

void ShownPicture::PaintAsShown(const CBowlWorld& world, ScreenSurface& screen)
{
    if (!Pending.IsEmpty()) {
        screen.BeginPaint(Pending);
        PaintSceneAsShown(world, screen, Pens);
    }
    Pending.Clear();
}

void ShownPicture::PaintRegion(CBowlWorld& world, ScreenSurface& screen, const ScreenRegion& region)
{
    if (region.IsEmpty()) {
        // Nothing to show, but the ageing must still happen, so the scene goes to the null
        // surface.
        PaintScene(world, Unseen, Pens);
    } else {
        screen.BeginPaint(region);
        PaintScene(world, screen, Pens);
    }
    Pending.Clear();
}

} // namespace pelloria
