// SPDX-License-Identifier: MIT
#include "ModalScript.h"
#include "ViewFixture.h"
#include "shell/CSettingsDlg.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <vector>

namespace pelloria::test {
namespace {

using ViewTimerTest = ViewFixture;

// Lets the view run on its real timer and checks that ticks step the world, that steps are painted
// and that each paint ages the living CBOWLs. The tests with ticks set StepInterval before
// OnMoveStart, then wait for StepCount to pass a goal, with a time limit so that a stalled timer
// fails instead of hanging. Further tests hold the run against a blocked event loop, a modal
// dialog, an open menu and the deletion of the view.
TEST_F(ViewTimerTest, TicksStepTheWorldAndEachStepIsPainted)
{
    World().StepInterval = 10;
    View->OnMoveStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return World().StepCount >= 5; }, 3000));
    View->OnBowlStop();
    const QRegion painted = Probe->WaitForPaint();
    EXPECT_GE(Probe->Count, 1);
    EXPECT_TRUE(painted.contains(QRect(20, 140, 600, 330)));
    EXPECT_TRUE(painted.contains(QRect(30, 120, 460, 20)));

    const std::int32_t stoppedAt = World().StepCount;
    QTest::qWait(60);
    EXPECT_EQ(World().StepCount, stoppedAt);
}

TEST_F(ViewTimerTest, EveryPaintAgesEveryLivingCBowlOnce)
{
    std::vector<std::int32_t> lives;
    for (const CCBowl& c : World().CBowls) {
        lives.push_back(c.Life);
    }
    // One paint away from its end, so the first repaint must clear Alive and the second must leave
    // Life at 0.
    World().CBowls[1].Life = 1;
    lives[1] = 1;

    // repaint() paints before it returns, so one call is one ageing. update() could merge several
    // requests into a single paint.
    View->repaint();
    for (std::size_t i = 0; i < lives.size(); ++i) {
        // Slots 0 to 4 hold the living CBOWLs after the initial update. The free slots behind them
        // must keep their Life.
        if (i < 5 && i != 1) {
            EXPECT_EQ(World().CBowls[i].Life, lives[i] - 1) << i;
            EXPECT_TRUE(World().CBowls[i].Alive) << i;
        } else if (i != 1) {
            EXPECT_EQ(World().CBowls[i].Life, lives[i]) << "free slot " << i;
        }
    }
    EXPECT_FALSE(World().CBowls[1].Alive);

    View->repaint();
    EXPECT_EQ(World().CBowls[0].Life, lives[0] - 2);
    EXPECT_EQ(World().CBowls[1].Life, 0) << "a dead CBOWL is not aged again";
}

TEST_F(ViewTimerTest, OnDrawPaintsTheSceneOnAnyPainterAndAgesTheCBowls)
{
    const std::int32_t life = World().CBowls[0].Life;
    QImage page(1000, 720, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        View->OnDraw(painter);
    }
    EXPECT_EQ(World().CBowls[0].Life, life - 1);
    // The MID arena frame, drawn in black.
    EXPECT_EQ(page.pixelColor(20, 300).name().toStdString(), "#000000");
    // The right edge of the frame: left 20 plus width 600. The point at 700 lies outside it and
    // keeps the white of the page.
    EXPECT_EQ(page.pixelColor(620, 300).name().toStdString(), "#000000");
    EXPECT_EQ(page.pixelColor(700, 300).name().toStdString(), "#ffffff");
}

TEST_F(ViewTimerTest, TicksDueDuringALongStepAreFoldedIntoOne)
{
    World().StepInterval = 10;
    View->OnMoveStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return World().StepCount >= 1; }, 3000));
    const std::int32_t before = World().StepCount;
    // Ten periods pass without the event loop running.
    QThread::msleep(100);
    // The first call delivers the tick that fell due during the sleep, the second one that may
    // have come due since. Ten missed periods must therefore give one or two steps, not ten.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const std::int32_t delivered = World().StepCount - before;
    View->OnBowlStop();
    EXPECT_GE(delivered, 1);
    EXPECT_LE(delivered, 2);
}

TEST_F(ViewTimerTest, WorldKeepsSteppingBehindTheSettingsDialog)
{
    struct Case {
        const char* Button;
        bool RunningAfter;
    };
    for (const Case c : {Case{"IDCANCEL", true}, Case{"IDOK", false}}) {
        World().StepInterval = 10;
        View->OnMoveStart();
        const std::int32_t opened = World().StepCount;
        std::int32_t stepsBehindDialog = 0;
        std::int32_t paintsBehindDialog = 0;
        ModalScript script;
        // This runs while the dialog is open. qWaitFor keeps the event loop going, so ticks and
        // paints arrive here.
        script.Then<CSettingsDlg>([&](CSettingsDlg* dialog) {
            Probe->Clear();
            const bool waited = QTest::qWaitFor(
                [&] { return World().StepCount >= opened + 5 && Probe->Count > 0; }, 3000);
            EXPECT_TRUE(waited) << c.Button;
            // Read before the click, because IDOK resets StepCount to 0 and the difference would
            // be lost.
            stepsBehindDialog = World().StepCount - opened;
            paintsBehindDialog = Probe->Count;
            QTest::mouseClick(dialog->findChild<QPushButton*>(c.Button), Qt::LeftButton);
        });
        script.Run([this] { View->OnSettings(); });
        ASSERT_TRUE(script.Finished()) << c.Button;
        EXPECT_GE(stepsBehindDialog, 5) << c.Button;
        EXPECT_GE(paintsBehindDialog, 1) << c.Button;
        EXPECT_EQ(View->IsRunning(), c.RunningAfter) << c.Button;
        EXPECT_EQ(View->IsTimerArmed(), c.RunningAfter) << c.Button;
        if (!c.RunningAfter) {
            EXPECT_EQ(World().StepCount, 0) << c.Button;
        }
        // After IDCANCEL the view is still running; the next case must begin from a stopped one.
        View->OnBowlStop();
    }
}

TEST_F(ViewTimerTest, WorldKeepsSteppingBehindAnOpenMenu)
{
    World().StepInterval = 10;
    View->OnMoveStart();
    const std::int32_t opened = World().StepCount;
    QMenu menu;
    menu.addAction(QStringLiteral("NEW BOWL(&N)"));
    QTimer poll;
    // exec() returns only when the menu closes, so the goal has to be checked from a timer inside
    // the menu's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (World().StepCount >= opened + 5) {
            menu.close();
        }
    });
    poll.start(5);
    // If the world stands still, this closes the menu after 5 seconds and the last check fails,
    // where exec() would otherwise never return.
    QTimer::singleShot(5000, &menu, &QMenu::close);
    menu.exec(QPoint(10, 10));
    View->OnBowlStop();
    EXPECT_GE(World().StepCount, opened + 5);
}

TEST(ViewLifetimeTest, DestroyingARunningViewStopsItsTicks)
{
    auto view = std::make_unique<CQUVAView>();
    view->UseVirtualClock(1700000041);
    view->OnInitialUpdate();
    view->World().StepInterval = 10;
    view->OnMoveStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->World().StepCount >= 2; }, 3000));
    view->OnDestroy();
    EXPECT_FALSE(view->IsTimerArmed());
    const std::int32_t at = view->World().StepCount;
    QTest::qWait(50);
    EXPECT_EQ(view->World().StepCount, at);
    // Started again so that the view is deleted with its timer armed; after OnDestroy alone there
    // would be no tick left to arrive late.
    view->OnMoveStart();
    view.reset();
    // Ticks that were due for the deleted view must not reach it.
    QTest::qWait(30);
}

} // namespace
} // namespace pelloria::test
