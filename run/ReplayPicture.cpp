// SPDX-License-Identifier: MIT
#include "run/ReplayPicture.h"

#include "display/PictureSize.h"
#include "run/ReplaySession.h"

namespace pelloria {

// Gathers the world's repaint requests and paints them onto an image of its own. Seeded replaces
// the image and its ShownPicture and marks the whole area for painting; before the first seeding,
// requests and paints do nothing.
void ReplayPicture::RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                                   std::int32_t bottom)
{
    if (Shown) {
        Shown->RequestRepaint(left, top, right, bottom);
    }
}

void ReplayPicture::Seeded()
{
    const std::int32_t frameSize = Session.World().FrameSize;
    Image = std::make_unique<SceneImage>(frameSize);
    Shown.emplace();
    const PictureSize size = PictureSizeFor(frameSize);
    Shown->Invalidate({0, 0, size.Width, size.Height});
}

void ReplayPicture::Paint(bool seen)
{
    // Returning before TakeAgeingPaint leaves the ageing due, so the session can still do it.
    if (!Shown) {
        return;
    }
    CBowlWorld& world = Session.World();
    // Asked once a paint, since the call uses up the ageing it reports.
    if (!Session.TakeAgeingPaint()) {
        Shown->PaintAsShown(world, *Image);
    } else if (seen) {
        Shown->Paint(world, *Image);
    } else {
        Shown->PaintBeforeAStep(world, *Image);
    }
}

} // namespace pelloria
