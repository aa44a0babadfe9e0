// SPDX-License-Identifier: MIT
#pragma once

#include "shell/CreatureInspector.h"

#include <QPoint>

#include <optional>

class QWidget;

namespace pelloria {

class CBowlWorld;

// The tooltip over a creature of the view: opened over the creature under the
// pointer, it follows that creature by its slot while the world runs and closes
// when the creature dies. It only reads the world.
class CreatureTip {
public:
    explicit CreatureTip(QWidget& view) : View(view) {}

    // Opens the tip for the topmost creature at `position`, or closes it.
    void ShowAt(const CBowlWorld& world, QPoint position);
    // After a step: shows the followed creature anew, or closes the tip when it
    // died or the tip was closed meanwhile.
    void Refresh(const CBowlWorld& world);
    void Close();

    std::optional<CreatureRef> Followed() const { return Creature; }

private:
    void Show(const CBowlWorld& world);

    QWidget& View;
    std::optional<CreatureRef> Creature;
};

} // namespace pelloria
