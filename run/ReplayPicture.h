// SPDX-License-Identifier: MIT
#pragma once

#include "display/ShownPicture.h"
#include "run/ReplayScreen.h"
#include "run/SceneImage.h"

#include <memory>
#include <optional>

namespace pelloria {

class ReplaySession;

// A session's screen as the runner draws its --png: the window's picture, kept as
// the runner keeps it. Every seeding starts a picture of its own, white and painted
// whole, as the runner's run from that seeding would; the paints go where the
// world's repaint requests say. The page shows it on its canvas, and the window
// when it runs as fast as possible.
class ReplayPicture final : public ReplayScreen {
public:
    // The session is only used once it seeds.
    explicit ReplayPicture(ReplaySession& session) : Session(session) {}

    void RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) override;
    // Every seeding paints its picture whole already.
    void RequestWholeRepaint() override {}
    void Seeded() override;
    void PaintNow(bool seen) override { Paint(seen); }

    // A paint of what was requested: the ageing one after a seeding or step, or
    // else the picture as it was last drawn.
    void Paint(bool seen = true);

    // Null before the first seeding.
    const SceneImage* Picture() const { return Image.get(); }

private:
    ReplaySession& Session;
    std::unique_ptr<SceneImage> Image;
    std::optional<ShownPicture> Shown;
};

} // namespace pelloria
