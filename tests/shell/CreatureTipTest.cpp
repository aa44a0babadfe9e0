// SPDX-License-Identifier: MIT
#include "EmptyPools.h"
#include "ViewFixture.h"
#include "WorldDifference.h"
#include "model/Clock.h"
#include "shell/CreatureInspector.h"

#include <QHelpEvent>
#include <QToolTip>

#include <optional>

namespace pelloria::test {
namespace {

// A world with no living creature.
class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Seeding has to come before the emptying, as the other way round the seeded creatures
        // would be alive and answer the hit tests below.
        World.InitDefaults();
        World.Seed(SEED_INITIAL);
        EmptyPools(World);
    }

    // Marks the slot alive by hand and sets just the position, so a test fills in the other fields
    // it reads through the returned reference.
    CPBowl& PBowl(std::size_t slot, std::int32_t x, std::int32_t y)
    {
        CPBowl& p = World.PBowls[slot];
        p.Alive = true;
        p.SetPosition(x, y);
        return p;
    }

    // Init brings the slot to life here, so Alive is not set as it is for a PBOWL.
    CCBowl& CBowl(std::size_t slot, std::int32_t x, std::int32_t y)
    {
        CCBowl& c = World.CBowls[slot];
        c.Init();
        c.SetPosition(x, y);
        return c;
    }

    // Declared before World, which is constructed from it; members are built in the order of
    // declaration.
    ManualClock Clock{1700000041};
    CBowlWorld World{Clock};
};

TEST_F(InspectorTest, DescribesEachKindInTheDialogsWords)
{
    CPBowl& p = PBowl(12, 250, 300);
    p.SetVelocity(4, -4);
    p.BreedPeriod = 27;
    p.BreedCounter = 5;
    EXPECT_EQ(CreatureInspector::Describe(World, {CreatureKind::PBowl, 12}),
              QStringLiteral("PBOWL 番号 12\n位置 (250, 300)\nスピード (4, -4)\n増加速度 27\n"
                             "増加カウンタ 5"));

    CCBowl& c = CBowl(3, 100, 200);
    c.SetVelocity(-8, 8);
    // 100 is the lowest LIFE described as state 3; 99 below is the highest that gives state 4.
    c.Life = 100;
    c.ResetLife = 99;
    c.LifeGain = 20;
    c.BreedLife = 850;
    const QString common = QStringLiteral("CBOWL 番号 3\n位置 (100, 200)\nスピード (-8, 8)\n");
    const QString settings =
        QStringLiteral("初期ＬＩＦＥ 99\nＬＩＦＥ増加率 20\n増加可能ＬＩＦＥ 850\n");
    EXPECT_EQ(CreatureInspector::Describe(World, {CreatureKind::CBowl, 3}),
              common + QStringLiteral("ＬＩＦＥ 100\n") + settings +
                  QStringLiteral("状態 3 (ＬＩＦＥ 100 以上)"));
    c.Life = 99;
    EXPECT_EQ(CreatureInspector::Describe(World, {CreatureKind::CBowl, 3}),
              common + QStringLiteral("ＬＩＦＥ 99\n") + settings +
                  QStringLiteral("状態 4 (ＬＩＦＥ 100 未満)"));
    EXPECT_EQ(c.Life, 99) << "describing does not age";
}

// Pictures are 32 pixels square, with the left and top edges inside and the right and bottom edges
// outside. Among PBOWLs the higher slot is on top, and a CBOWL lies above them whatever its slot.
TEST_F(InspectorTest, FindsTheCreatureDrawnOnTop)
{
    PBowl(7, 100, 200);
    PBowl(3, 110, 210);
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {120, 220}),
              (CreatureRef{CreatureKind::PBowl, 7}));
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {100, 200}),
              (CreatureRef{CreatureKind::PBowl, 7}));
    // Slot 7 covers x 100 to 131 and y 200 to 231, so this is its last pixel; one further on only
    // slot 3, which ends at (141, 241), is hit.
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {131, 231}),
              (CreatureRef{CreatureKind::PBowl, 7}));
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {132, 232}),
              (CreatureRef{CreatureKind::PBowl, 3}));
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {142, 242}), std::nullopt);

    // Slot 0 is lower than both PBOWL slots, so winning at (120, 220) shows that the kind counts
    // before the slot.
    CBowl(0, 115, 215);
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {120, 220}),
              (CreatureRef{CreatureKind::CBowl, 0}));
    World.CBowls[0].Alive = false;
    EXPECT_EQ(CreatureInspector::TopmostAt(World, {120, 220}),
              (CreatureRef{CreatureKind::PBowl, 7}));
}

// A point of the CBOWL's picture that no other living creature's picture covers.
std::optional<QPoint> PointOnlyCoveredBy(CBowlWorld& world, std::int32_t slot)
{
    // Scans the picture row by row. A point counts when the CBOWL is topmost there and nothing is
    // found once it is taken away; nullopt means that no pixel passes both tests.
    CCBowl& c = world.CBowls[static_cast<std::size_t>(slot)];
    for (int dy = 0; dy < 32; ++dy) {
        for (int dx = 0; dx < 32; ++dx) {
            const QPoint point(c.X + dx, c.Y + dy);
            if (CreatureInspector::TopmostAt(world, point) !=
                CreatureRef{CreatureKind::CBowl, slot}) {
                continue;
            }
            // Hides the creature for one lookup. Alive is restored before the result is used, so
            // the early return leaves the world as it was.
            c.Alive = false;
            const bool alone = !CreatureInspector::TopmostAt(world, point).has_value();
            c.Alive = true;
            if (alone) {
                return point;
            }
        }
    }
    return std::nullopt;
}

// The tip follows its creature by slot, step after step, and closes when it dies;
// neither opening nor following changes the world.
TEST_F(ViewFixture, TheTipFollowsACreatureWithoutChangingTheWorld)
{
    for (CPBowl& p : World().PBowls) {
        p.Alive = false;
    }
    CCBowl& hunter = World().CBowls[2];
    ASSERT_TRUE(hunter.Alive);
    const std::optional<QPoint> only = PointOnlyCoveredBy(World(), 2);
    ASSERT_TRUE(only.has_value());
    const QPoint over = *only;
    // A copy, so that any change made by opening the tip shows up in the comparison.
    const CBowlWorld before = World();
    // Sent straight to the view, so the test need not wait for a real mouse to rest. The world
    // point serves as the widget position unchanged.
    QHelpEvent hover(QEvent::ToolTip, over, View->mapToGlobal(over));
    QCoreApplication::sendEvent(View.get(), &hover);
    EXPECT_EQ(WorldDifference(World(), before), "");
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), CreatureInspector::Describe(World(), {CreatureKind::CBowl, 2}));

    View->OnStepOnce();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), CreatureInspector::Describe(World(), {CreatureKind::CBowl, 2}));
    // Checks the text against the position after the step, which a tip left over from the hover
    // would not show.
    EXPECT_TRUE(
        QToolTip::text().contains(QStringLiteral("位置 (%1, %2)").arg(hunter.X).arg(hunter.Y)));

    // With a LIFE of 1 the next step is the creature's last.
    hunter.Life = 1;
    View->OnStepOnce();
    EXPECT_FALSE(hunter.Alive);
    EXPECT_FALSE(View->Tip().Followed().has_value());
    // QToolTip hides after a short delay, so the closing is polled for instead of being expected
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

} // namespace
} // namespace pelloria::test
