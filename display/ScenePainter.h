// SPDX-License-Identifier: MIT
#pragma once

#include "display/DrawingSurface.h"

namespace pelloria {

class CBowlWorld;

// Resource numbers of the twelve creature pictures.
constexpr IconId IDI_PBOWL_UL = 131;
constexpr IconId IDI_PBOWL_DL = 150;
constexpr IconId IDI_PBOWL_UR = 147;
constexpr IconId IDI_PBOWL_DR = 153;
constexpr IconId IDI_CBOWL4_UL = 134;
constexpr IconId IDI_CBOWL4_DL = 152;
constexpr IconId IDI_CBOWL4_UR = 148;
constexpr IconId IDI_CBOWL4_DR = 155;
constexpr IconId IDI_CBOWL3_UL = 133;
constexpr IconId IDI_CBOWL3_DL = 151;
constexpr IconId IDI_CBOWL3_UR = 149;
constexpr IconId IDI_CBOWL3_DR = 154;

// The three pens the view makes ready before its first paint.
struct ScenePens {
    Pen RedPen{190, 0, 0};
    Pen GreenPen{0, 190, 0};
    Pen BlackPen{0, 0, 0};
};

// Draws the whole scene of a world: arena frame, creatures, graph, legend. Every
// living CBOWL is evaluated once per call, which is how CBOWLs age, so a paint
// changes the world. The surface's pen and current position are restored.
void PaintScene(CBowlWorld& world, DrawingSurface& surface, const ScenePens& pens);

// The same picture again without ageing: what the last PaintScene drew, as long as
// no step came since. The world is only read.
void PaintSceneAsShown(const CBowlWorld& world, DrawingSurface& surface, const ScenePens& pens);

} // namespace pelloria
