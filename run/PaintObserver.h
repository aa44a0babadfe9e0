// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pelloria {

class CBowlWorld;

// Chooses which paints of a run are looked at, and sees them. There is one paint
// after the seeding (step 0) and one after every step.
class PaintObserver {
public:
    virtual ~PaintObserver() = default;
    // Whether the picture after `step` is looked at; `last` is true for the run's
    // last step.
    virtual bool WantsFrame(std::int64_t step, bool last) = 0;
    // Called after each paint it wanted, with the picture on the run's screen.
    virtual void OnPainted(std::int64_t step, const CBowlWorld& world) = 0;
};

} // namespace pelloria
