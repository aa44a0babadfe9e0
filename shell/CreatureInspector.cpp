// SPDX-License-Identifier: MIT
#include "CreatureInspector.h"

#include "CBowlWorld.h"

#include <QCoreApplication>
#include <QStringList>

namespace pelloria {

namespace {

constexpr int PictureSize = 32;

const CBowl& BowlOf(const CBowlWorld& world, CreatureRef creature)
{
    const auto slot = static_cast<std::size_t>(creature.Slot);
    if (creature.Type == CreatureRef::PBowl) {
        return world.PBowls.at(slot);
    }
    return world.CBowls.at(slot);
}

QString Pair(std::int32_t a, std::int32_t b)
{
    return QStringLiteral("(%1, %2)").arg(a).arg(b);
}

} // namespace

std::optional<CreatureRef> CreatureInspector::TopmostAt(const CBowlWorld& world, QPoint point)
{
    const auto covers = [point](const CBowl& bowl) {
        return bowl.Alive && QRect(bowl.X, bowl.Y, PictureSize, PictureSize).contains(point);
    };
    for (auto slot = static_cast<std::int32_t>(world.CBowls.size()) - 1; slot >= 0; --slot) {
        if (covers(world.CBowls[static_cast<std::size_t>(slot)])) {
            return CreatureRef{CreatureRef::CBowl, slot};
        }
    }
    for (auto slot = static_cast<std::int32_t>(world.PBowls.size()) - 1; slot >= 0; --slot) {
        if (covers(world.PBowls[static_cast<std::size_t>(slot)])) {
            return CreatureRef{CreatureRef::PBowl, slot};
        }
    }
    return std::nullopt;
}

bool CreatureInspector::IsAlive(const CBowlWorld& world, CreatureRef creature)
{
    return BowlOf(world, creature).Alive;
}

QRect CreatureInspector::PictureRect(const CBowlWorld& world, CreatureRef creature)
{
    const CBowl& bowl = BowlOf(world, creature);
    return {bowl.X, bowl.Y, PictureSize, PictureSize};
}

QString CreatureInspector::Describe(const CBowlWorld& world, CreatureRef creature)
{
    const auto slot = static_cast<std::size_t>(creature.Slot);
    QStringList lines;
    if (creature.Type == CreatureRef::PBowl) {
        const CPBowl& p = world.PBowls.at(slot);
        lines
            << QCoreApplication::translate("CreatureInspector", "PBOWL 番号 %1").arg(creature.Slot)
            << QCoreApplication::translate("CreatureInspector", "位置 %1").arg(Pair(p.X, p.Y))
            << QCoreApplication::translate("CreatureInspector", "スピード %1").arg(Pair(p.VX, p.VY))
            << QCoreApplication::translate("CreatureInspector", "増加速度 %1").arg(p.BreedPeriod)
            << QCoreApplication::translate("CreatureInspector", "増加カウンタ %1")
                   .arg(p.BreedCounter);
        return lines.join(u'\n');
    }
    const CCBowl& c = world.CBowls.at(slot);
    lines
        << QCoreApplication::translate("CreatureInspector", "CBOWL 番号 %1").arg(creature.Slot)
        << QCoreApplication::translate("CreatureInspector", "位置 %1").arg(Pair(c.X, c.Y))
        << QCoreApplication::translate("CreatureInspector", "スピード %1").arg(Pair(c.VX, c.VY))
        << QCoreApplication::translate("CreatureInspector", "ＬＩＦＥ %1").arg(c.Life)
        << QCoreApplication::translate("CreatureInspector", "初期ＬＩＦＥ %1").arg(c.ResetLife)
        << QCoreApplication::translate("CreatureInspector", "ＬＩＦＥ増加率 %1").arg(c.LifeGain)
        << QCoreApplication::translate("CreatureInspector", "増加可能ＬＩＦＥ %1").arg(c.BreedLife)
        << (c.ShownState() == CCBowl::STATE_STRONG
                ? QCoreApplication::translate("CreatureInspector", "状態 3 (ＬＩＦＥ 100 以上)")
                : QCoreApplication::translate("CreatureInspector", "状態 4 (ＬＩＦＥ 100 未満)"));
    return lines.join(u'\n');
}

} // namespace pelloria
