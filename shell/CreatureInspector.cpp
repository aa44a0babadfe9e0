// SPDX-License-Identifier: MIT
#include "shell/CreatureInspector.h"

#include "display/CreatureAt.h"
#include "model/CBowlWorld.h"
#include "model/CreatureFieldTable.h"

#include <QCoreApplication>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelloria {

namespace {

// Formats two numbers as one value for a shared line: 12 and 34 give "(12, 34)".
QString Pair(std::int32_t a, std::int32_t b)
{
    return QStringLiteral("(%1, %2)").arg(a).arg(b);
}

struct FieldWords {
    std::string_view Field;
    const char* Words;
};

// The tooltip's words for each creature field, in the settings dialog's words.
// Neighbouring fields with the same words show as one pair.
constexpr FieldWords FieldLabels[] = {
    {"x", QT_TRANSLATE_NOOP("CreatureInspector", "位置 %1")},
    {"y", QT_TRANSLATE_NOOP("CreatureInspector", "位置 %1")},
    {"vx", QT_TRANSLATE_NOOP("CreatureInspector", "スピード %1")},
    {"vy", QT_TRANSLATE_NOOP("CreatureInspector", "スピード %1")},
    {"breed_period", QT_TRANSLATE_NOOP("CreatureInspector", "増加速度 %1")},
    {"breed_counter", QT_TRANSLATE_NOOP("CreatureInspector", "増加カウンタ %1")},
    {"life", QT_TRANSLATE_NOOP("CreatureInspector", "ＬＩＦＥ %1")},
    {"reset_life", QT_TRANSLATE_NOOP("CreatureInspector", "初期ＬＩＦＥ %1")},
    {"life_gain", QT_TRANSLATE_NOOP("CreatureInspector", "ＬＩＦＥ増加率 %1")},
    {"breed_life", QT_TRANSLATE_NOOP("CreatureInspector", "増加可能ＬＩＦＥ %1")},
};

// A creature field without an entry in FieldLabels throws instead of showing a blank line, so a
// field added to CreatureFieldTable needs its words here as well.
std::string_view WordsOf(std::string_view field)
{
    for (const FieldWords& label : FieldLabels) {
        if (label.Field == field) {
            return label.Words;
        }
    }
    throw std::logic_error("the tooltip has no words for the creature field " + std::string(field));
}

// One line for each field of the creature's list, or for each pair of them.
template <typename Bowl> void AddFields(QStringList& lines, const Bowl& bowl)
{
    // The table lists the fields of this creature type as names with member pointers, and its
    // order is the order of the lines.
    const auto& fields = CreatureFieldTable::FieldsOf<Bowl>();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view words = WordsOf(fields[i].Name);
        QString value = QString::number(bowl.*fields[i].Member);
        // Compares the untranslated words, so a translation cannot change which fields pair up.
        // With x 12 and y 34 the words match, one line shows (12, 34), and the extra increment
        // keeps y from being shown again.
        if (i + 1 < fields.size() && WordsOf(fields[i + 1].Name) == words) {
            value = Pair(bowl.*fields[i].Member, bowl.*fields[i + 1].Member);
            ++i;
        }
        // translate needs a null-terminated string, which a string_view does not promise; the
        // temporary copy lives until the call is done.
        lines << QCoreApplication::translate("CreatureInspector", std::string(words).c_str())
                     .arg(value);
    }
}

} // namespace

std::optional<CreatureRef> CreatureInspector::TopmostAt(const CBowlWorld& world, QPoint point)
{
    return CreatureAt(world, point.x(), point.y());
}

// Looks the creature up again in the world at each call, so the answer follows the world's current
// state.
bool CreatureInspector::IsAlive(const CBowlWorld& world, CreatureRef creature)
{
    return creature.LivingIn(world) != nullptr;
}

// The slot must exist in the list of its kind: at() throws std::out_of_range otherwise, also for a
// negative slot, which becomes a huge index in the conversion.
QRect CreatureInspector::PictureRect(const CBowlWorld& world, CreatureRef creature)
{
    const auto slot = static_cast<std::size_t>(creature.Slot);
    // The cast gives both arms of the conditional a common type, so one call serves either kind.
    const Rect picture = CreaturePictureRect(creature.Kind == CreatureKind::CBowl
                                                 ? static_cast<const CBowl&>(world.CBowls.at(slot))
                                                 : world.PBowls.at(slot));
    // QRect takes a width and height rather than far edges: Left 10 and Right 42 give a width of
    // 32.
    return {picture.Left, picture.Top, picture.Right - picture.Left, picture.Bottom - picture.Top};
}

// Builds the text line by line: kind and number, then the table's fields, then for a CBOWL its
// state. A slot outside the list throws, as in PictureRect.
QString CreatureInspector::Describe(const CBowlWorld& world, CreatureRef creature)
{
    const auto slot = static_cast<std::size_t>(creature.Slot);
    QStringList lines;
    // Each kind has its own list, so the same slot number can stand for one of each; Kind has to
    // pick the list first.
    if (creature.Kind == CreatureKind::PBowl) {
        lines
            << QCoreApplication::translate("CreatureInspector", "PBOWL 番号 %1").arg(creature.Slot);
        AddFields(lines, world.PBowls.at(slot));
        return lines.join(u'\n');
    }
    const CCBowl& c = world.CBowls.at(slot);
    lines << QCoreApplication::translate("CreatureInspector", "CBOWL 番号 %1").arg(creature.Slot);
    AddFields(lines, c);
    // The state is taken from ShownState rather than worked out from the life here; any value
    // other than STATE_STRONG gets the second text.
    lines << (c.ShownState() == CCBowl::STATE_STRONG
                  ? QCoreApplication::translate("CreatureInspector", "状態 3 (ＬＩＦＥ 100 以上)")
                  : QCoreApplication::translate("CreatureInspector", "状態 4 (ＬＩＦＥ 100 未満)"));
    return lines.join(u'\n');
}

} // namespace pelloria
