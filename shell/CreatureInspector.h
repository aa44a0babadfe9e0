// SPDX-License-Identifier: MIT
#pragma once

#include "model/CreatureRef.h"

#include <QRect>
#include <QString>

#include <optional>

namespace pelloria {

// Reads a creature's state out of a world for the user, without changing the
// world: in particular no CBOWL is evaluated, since evaluating ages it.
class CreatureInspector {
public:
    // The living creature whose picture covers `point` and is drawn last there:
    // CBOWLs are drawn after PBOWLs, each kind in slot order.
    static std::optional<CreatureRef> TopmostAt(const CBowlWorld& world, QPoint point);

    static bool IsAlive(const CBowlWorld& world, CreatureRef creature);

    // Where the creature's picture is, in the view's coordinates.
    static QRect PictureRect(const CBowlWorld& world, CreatureRef creature);

    // Several lines in Japanese, in the words of the settings dialog.
    static QString Describe(const CBowlWorld& world, CreatureRef creature);
};

} // namespace pelloria
