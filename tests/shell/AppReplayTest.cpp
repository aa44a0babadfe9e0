// SPDX-License-Identifier: MIT
#include "AppFixture.h"

#include "shell/Accelerators.h"

#include <QMenu>
#include <QMenuBar>

namespace pelloria::test {
namespace {

using AppReplayTest = AppFixture;

// Drives the whole application in-process from replay options, menu commands and key presses, then
// checks the caption, the world and the running state of the view. Each test calls Start before it
// touches the frame, the view or the world. Runs advance only while events are processed, so the
// tests wait with qWaitFor, which keeps the event loop turning, and give it a time limit.
TEST_F(AppReplayTest, ReplaysFromTheCommandLineAndSaysSoInTheCaption)
{
    Start(ParseCommandLine({"--clock-start", "1700000041", "--set", "pbowl-limit=60", "--set",
                            "step-interval=10", "--graph-scale", "600", "--start", "--stop-at",
                            "20"}));
    EXPECT_EQ(Caption(), QStringLiteral("無題 - Pelloria [clock 1700000041]"));
    EXPECT_EQ(World().PBowlLimit, 60);
    EXPECT_EQ(World().GraphScale, GRAPH_SCALE_600);
    EXPECT_TRUE(View().IsRunning());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !View().IsRunning(); }, 10000));
    EXPECT_EQ(World().StepCount, 20);
    // Keeps the event loop going for another 100 ms, so that a step timer outliving the stop would
    // push the count past 20.
    QTest::qWait(100);
    EXPECT_EQ(World().StepCount, 20);
}

// --fast starts at once as fast as possible: at its step interval the run would
// take more than a minute.
TEST_F(AppReplayTest, FastRunsToStopAtAtOnce)
{
    Start(ParseCommandLine(
        {"--clock-start", "1700000041", "--set", "pbowl-limit=60", "--stop-at", "2214", "--fast"}));
    EXPECT_TRUE(View().IsFast());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !View().IsRunning(); }, 20000));
    EXPECT_EQ(World().StepCount, 2214);
    EXPECT_EQ(World().CountLivingPBowls(), 0) << "the README's run, whose PBOWLs die out there";
}

TEST_F(AppReplayTest, RightArrowStepsOnceWhileStopped)
{
    // An accelerator on the right arrow would compete with the stepping tested below, so the table
    // has to leave that key free.
    for (const Accelerator& accelerator : AcceleratorTable()) {
        EXPECT_NE(accelerator.Key, QKeySequence(Qt::Key_Right));
    }
    Start();
    Press(Qt::Key_Right, Qt::NoModifier);
    Press(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(World().StepCount, 2);
    EXPECT_FALSE(View().IsRunning());

    // With so long an interval the timer takes no step during the test. A count that stays at 2
    // therefore shows that the key itself is ignored during a run.
    World().StepInterval = 1000000;
    Frame->OnCommand(ID_MOVE_START);
    Press(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(World().StepCount, 2);
}

// A separator is a dividing line, also the one at the very top of ﾌｧｲﾙ, where the
// menu's border would hide a line drawn at the separator's first row.
TEST_F(AppReplayTest, EverySeparatorDrawsALine)
{
    Start();
    int separators = 0;
    for (QAction* title : Frame->menuBar()->actions()) {
        QMenu* menu = title->menu();
        menu->popup(Frame->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage image = menu->grab().toImage();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                continue;
            }
            ++separators;
            SCOPED_TRACE(title->text().toStdString());
            const QRect place = menu->actionGeometry(action);
            const int x = place.center().x();
            // The pixel just below the separator, in the same column, serves as the background
            // colour that the line has to differ from.
            const QRgb background = image.pixel(x, place.bottom() + 1);
            bool line = false;
            // Row 0 belongs to the menu's border and is left out: a separator with top 0 is
            // scanned from row 1, one with top 50 from row 50.
            for (int y = std::max(place.top(), 1); y <= place.bottom(); ++y) {
                line = line || image.pixel(x, y) != background;
            }
            EXPECT_TRUE(line);
        }
        menu->hide();
    }
    // Without this count the test would pass even if the loop met no separator at all.
    EXPECT_EQ(separators, 2);
}

} // namespace
} // namespace pelloria::test
