// SPDX-License-Identifier: MIT
#include "shell/CreatureTip.h"

#include <QToolTip>
#include <QWidget>

namespace pelloria {

// Keeps one tooltip tied to a creature held between calls: showing picks the creature under a
// point, refreshing redraws the tip or drops it, and closing forgets the creature. Each path to
// Show sets or checks Creature first, since Show dereferences it without a test.
void CreatureTip::ShowAt(const CBowlWorld& world, QPoint position)
{
    const std::optional<CreatureRef> found = CreatureInspector::TopmostAt(world, position);
    if (!found) {
        Close();
        return;
    }
    Creature = found;
    Show(world);
}

void CreatureTip::Refresh(const CBowlWorld& world)
{
    if (!Creature) {
        return;
    }
    if (!QToolTip::isVisible() || !CreatureInspector::IsAlive(world, *Creature)) {
        Close();
        return;
    }
    Show(world);
}

void CreatureTip::Close()
{
    // Qt has one tooltip for the whole application, so with no creature held the visible one may
    // be another widget's and is left alone.
    if (Creature) {
        QToolTip::hideText();
    }
    Creature.reset();
}

void CreatureTip::Show(const CBowlWorld& world)
{
    // Beside the creature's picture; moving the pointer off the picture closes it.
    const QRect picture = CreatureInspector::PictureRect(world, *Creature);
    QToolTip::showText(View.mapToGlobal(picture.bottomRight()),
                       CreatureInspector::Describe(world, *Creature), &View, picture);
}

} // namespace pelloria
