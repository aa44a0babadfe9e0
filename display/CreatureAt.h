// SPDX-License-Identifier: MIT
#pragma once

#include "model/ArenaBounds.h"
#include "model/CreatureRef.h"

#include <cstdint>
#include <optional>

namespace pelloria {

class CBowlWorld;

// The living creature whose picture covers (x, y) and is drawn last there: CBOWLs
// are drawn after PBOWLs, each kind in slot order. Reads the world only: no CBOWL
// is evaluated, since evaluating ages it.
std::optional<CreatureRef> CreatureAt(const CBowlWorld& world, std::int32_t x, std::int32_t y);

// Where a creature's picture is, right and bottom exclusive.
Rect CreaturePictureRect(const CBowl& bowl);

} // namespace pelloria
