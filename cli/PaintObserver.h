#pragma once

#include <cstdint>

namespace pelloria {

class CBowlWorld;
class DrawingSurface;

// Chooses where each paint of a run is drawn and sees the drawn ones. There is one
// paint after the seeding (step 0) and one after every step.
class PaintObserver {
public:
    virtual ~PaintObserver() = default;
    // The surface for the paint that follows `step`, or nullptr for a paint that
    // no one sees. `last` is true for the run's last step.
    virtual DrawingSurface* SurfaceFor(std::int64_t step, bool last) = 0;
    // Called after each paint drawn onto a surface from SurfaceFor.
    virtual void OnPainted(std::int64_t step, const CBowlWorld& world) = 0;
};

} // namespace pelloria
