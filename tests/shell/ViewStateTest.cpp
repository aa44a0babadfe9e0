// SPDX-License-Identifier: MIT
#include "ModalScript.h"
#include "QtPrinters.h"
#include "ViewFixture.h"
#include "shell/CSettingsDlg.h"
#include "shell/CommandIds.h"

#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace pelloria::test {
namespace {

// Drives the view through its commands and checks three things after each: the run state, the
// world's seeding and the region painted. A table of transitions feeds one parameterised test,
// which takes each row from a stopped and from a running view. The fixture has already seeded and
// painted the view, so a test first marks the world or clears the probe and then sends its
// command. Single tests after the table cover the selectors, the command ids and restarting.
enum class RunAfter { Runs, Stops, Keeps };
// None leaves the world alone. Reset places bowls anew under the current PBowlLimit, while Initial
// also puts that limit back to its default.
enum class Seeding { None, Reset, Initial };

const QRect ArenaMid(20, 140, 600, 330);
const QRect LegendStrip(30, 120, 460, 20);
const QRect ResetGraphStrip(20, 9, 600, 102);
const QRect ScaleStrip(5, 3, 35, 107);
// Paints are compared with this region exactly, so painting too much fails as well. The graph
// strip covers rows 9 to 110, the legend 120 to 139 and the arena 140 to 469; rows 111 to 119 must
// stay unpainted. The rectangles must be defined first, because objects at namespace scope in one
// file are initialised in order.
const QRegion ResetRegion = QRegion(ArenaMid) + LegendStrip + ResetGraphStrip;

struct Transition {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string Name;
    std::function<void(CQUVAView&)> Event;
    RunAfter Run;
    Seeding Seed;
    // What the paint that follows covers; empty with WholeView false: no paint.
    QRegion Repaint;
    // Looked at before Repaint, whose value then does not matter. It is separate because the
    // view's rectangle is known only once a view exists.
    bool WholeView = false;
};

// A failed ASSERT here returns from this helper only; the test that called it goes on to its own
// checks.
void RunSettingsDialog(CQUVAView& view, const char* buttonName)
{
    ModalScript script;
    // The click has to be queued before Run opens the dialog. The button is found by its object
    // name, such as IDOK, not by its translated text.
    script.Then<CSettingsDlg>([buttonName](CSettingsDlg* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(buttonName), Qt::LeftButton);
    });
    script.Run([&view] { view.OnSettings(); });
    ASSERT_TRUE(script.Finished());
    ASSERT_FALSE(script.TimedOut());
}

std::vector<Transition> Transitions()
{
    return {
        {"Start", [](CQUVAView& v) { v.OnMoveStart(); }, RunAfter::Runs, Seeding::None, {}},
        {"Stop", [](CQUVAView& v) { v.OnBowlStop(); }, RunAfter::Stops, Seeding::None, {}},
        {"NewBowl", [](CQUVAView& v) { v.OnBowlNew(); }, RunAfter::Stops, Seeding::Reset,
         ResetRegion},
        {"FrameLarge",
         [](CQUVAView& v) { v.OnFrameLarge(); },
         RunAfter::Stops,
         Seeding::Reset,
         {},
         true},
        {"FrameMidWhileMid",
         [](CQUVAView& v) { v.OnFrameMid(); },
         RunAfter::Stops,
         Seeding::Reset,
         {},
         true},
        {"Graph600", [](CQUVAView& v) { v.OnGraph600(); }, RunAfter::Keeps, Seeding::None,
         ScaleStrip},
        {"SettingsOk", [](CQUVAView& v) { RunSettingsDialog(v, "IDOK"); }, RunAfter::Stops,
         Seeding::Reset, ResetRegion},
        {"SettingsCancel",
         [](CQUVAView& v) { RunSettingsDialog(v, "IDCANCEL"); },
         RunAfter::Keeps,
         Seeding::None,
         {}},
        {"InitialUpdate",
         [](CQUVAView& v) { v.OnInitialUpdate(); },
         RunAfter::Stops,
         Seeding::Initial,
         {},
         true},
        {"Destroy", [](CQUVAView& v) { v.OnDestroy(); }, RunAfter::Stops, Seeding::None, {}},
    };
}

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// Transition. Without it a failure would show the parameter as raw bytes.
void PrintTo(const Transition& transition, std::ostream* os)
{
    *os << transition.Name;
}

class ViewStateTest : public ViewFixture,
                      public ::testing::WithParamInterface<std::tuple<Transition, bool>> {};

TEST_P(ViewStateTest, FollowsTheStateTable)
{
    const auto& [transition, fromRunning] = GetParam();
    // Marks that tell a reset (limit kept, 7 PBOWLs placed) from an initial
    // seeding (limit back at 35, 20 placed) and from no seeding at all.
    World().PBowlLimit = 7;
    // Any seeding sets the count to 0, so a value other than 0 makes it visible.
    World().StepCount = 57;
    if (fromRunning) {
        // No tick may come in, since a single step would move StepCount off 57 and add a paint of
        // its own.
        StartWithoutTicks();
    }
    ASSERT_EQ(View->IsRunning(), fromRunning);
    // Drops paints caused by the preparation, so that only those of the event are counted.
    Probe->Clear();

    transition.Event(*View);

    // Keeps falls back to the starting state: Graph600 expects a running view when started from
    // running and a stopped one otherwise.
    const bool expectRunning = transition.Run == RunAfter::Runs    ? true
                               : transition.Run == RunAfter::Stops ? false
                                                                   : fromRunning;
    EXPECT_EQ(View->IsRunning(), expectRunning);
    EXPECT_EQ(View->IsTimerArmed(), expectRunning);

    switch (transition.Seed) {
    case Seeding::None:
        EXPECT_EQ(World().StepCount, 57);
        EXPECT_EQ(World().PBowlLimit, 7);
        // The 20 were placed by the fixture's initial update. Lowering the limit to 7 removes none
        // of them until a reset.
        EXPECT_EQ(World().CountLivingPBowls(), 20);
        break;
    case Seeding::Reset:
        EXPECT_EQ(World().StepCount, 0);
        EXPECT_EQ(World().PBowlLimit, 7);
        EXPECT_EQ(World().CountLivingPBowls(), 7);
        // A second mark beside the limit: a reset leaves 99 here and an initial seeding 100.
        EXPECT_EQ(World().CBowls[0].ResetLife, 99);
        break;
    case Seeding::Initial:
        EXPECT_EQ(World().StepCount, 0);
        EXPECT_EQ(World().PBowlLimit, 35);
        EXPECT_EQ(World().CountLivingPBowls(), 20);
        EXPECT_EQ(World().CBowls[0].ResetLife, 100);
        break;
    }

    if (transition.WholeView) {
        EXPECT_EQ(Probe->WaitForPaint(), QRegion(View->rect()));
    } else if (transition.Repaint.isEmpty()) {
        // The absence of a paint can't be waited for, so the event loop runs for 60 ms to let a
        // pending one arrive.
        QTest::qWait(60);
        EXPECT_EQ(Probe->Count, 0) << "painted " << Probe->Painted.boundingRect().width() << "x"
                                   << Probe->Painted.boundingRect().height();
    } else {
        EXPECT_EQ(Probe->WaitForPaint(), transition.Repaint);
    }
}

// Ten rows with two starting states each give 20 tests, with names such as NewBowlFromRunning.
INSTANTIATE_TEST_SUITE_P(Commands, ViewStateTest,
                         ::testing::Combine(::testing::ValuesIn(Transitions()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).Name +
                                    (std::get<1>(info.param) ? "FromRunning" : "FromStopped");
                         });

using ViewCommandTest = ViewFixture;

TEST_F(ViewCommandTest, SelectorsFollowTheirCommands)
{
    struct Case {
        int Id;
        std::int32_t GraphScale;
        std::int32_t FrameSize;
        QRect Arena;
    };
    const Case cases[] = {
        {ID_GRAPH_100, 2, FRAME_MID, ArenaMid},
        {ID_GRAPH_600, 0, FRAME_MID, ArenaMid},
        {ID_GRAPH_300, 1, FRAME_MID, ArenaMid},
        {ID_FRAME_SMALL, 1, FRAME_SMALL, QRect(20, 140, 460, 240)},
        {ID_FRAME_LARGE, 1, FRAME_LARGE, QRect(20, 140, 880, 530)},
        {ID_FRAME_MID, 1, FRAME_MID, ArenaMid},
    };
    // The cases share one view and their order matters. The scale 1 set by ID_GRAPH_300 must
    // survive the three frame commands, and the graph commands must leave the MID frame alone.
    for (const Case& c : cases) {
        EXPECT_TRUE(View->OnCommand(c.Id)) << c.Id;
        EXPECT_EQ(World().GraphScale, c.GraphScale) << c.Id;
        EXPECT_EQ(World().FrameSize, c.FrameSize) << c.Id;
        const Rect arena = World().ArenaRect;
        // Rect holds edges where QRect takes a size: the MID arena runs from 20 to 620, which
        // gives a width of 600.
        EXPECT_EQ(QRect(arena.Left, arena.Top, arena.Right - arena.Left, arena.Bottom - arena.Top),
                  c.Arena)
            << c.Id;
    }
}

TEST_F(ViewCommandTest, ResetInLargeArenaRepaintsTheLargeArena)
{
    View->OnFrameLarge();
    // The frame change repaints the whole view. That paint must be over and cleared before the
    // reset, or it would be added to the region checked below.
    Probe->WaitForPaint();
    Probe->Clear();
    World().StepCount = 9;
    View->OnBowlNew();
    EXPECT_EQ(World().StepCount, 0);
    EXPECT_EQ(Probe->WaitForPaint(), QRegion(20, 140, 880, 530) + LegendStrip + ResetGraphStrip);
}

TEST_F(ViewCommandTest, RunControlCommandsGoThroughOnCommand)
{
    World().StepInterval = NoTickInterval;
    EXPECT_TRUE(View->OnCommand(ID_MOVE_START));
    EXPECT_TRUE(View->IsRunning());
    EXPECT_FALSE(View->IsFast());
    EXPECT_TRUE(View->OnCommand(ID_MOVE_FAST));
    EXPECT_TRUE(View->IsRunning());
    EXPECT_TRUE(View->IsFast());
    EXPECT_EQ(View->TimerInterval(), 0);
    EXPECT_TRUE(View->OnCommand(ID_BOWL_STOP));
    EXPECT_FALSE(View->IsRunning());
    EXPECT_FALSE(View->IsFast());
    World().StepCount = 12;
    EXPECT_TRUE(View->OnCommand(ID_BOWL_NEW));
    EXPECT_EQ(World().StepCount, 0);

    ModalScript script;
    bool opened = false;
    script.Then<CSettingsDlg>([&opened](CSettingsDlg* dialog) {
        opened = true;
        // Closes the dialog without taking its values.
        dialog->reject();
    });
    script.Run([this] { EXPECT_TRUE(View->OnCommand(ID_SETTINGS)); });
    EXPECT_TRUE(opened);

    for (int id : {ID_FILE_NEW, ID_FILE_PRINT, ID_APP_ABOUT, ID_EDIT_COPY, 0, TIMER_STEP}) {
        EXPECT_FALSE(View->OnCommand(id)) << id;
    }
}

TEST_F(ViewCommandTest, StartAgainRearmsWithTheCurrentInterval)
{
    StartWithoutTicks();
    EXPECT_EQ(View->TimerInterval(), NoTickInterval);
    // The timer still runs at NoTickInterval, although the helper has put the setting back. Only a
    // start that reads the setting again brings the steps awaited below.
    World().StepInterval = 10;
    View->OnMoveStart();
    EXPECT_TRUE(View->IsRunning());
    EXPECT_EQ(View->TimerInterval(), 10);
    const std::int32_t before = World().StepCount;
    EXPECT_TRUE(QTest::qWaitFor([&] { return World().StepCount >= before + 3; }, 3000));
}

// Qt starts no timer with a negative interval. The view is already running here, so the refused
// start must also end the earlier run and not leave its timer armed.
TEST_F(ViewCommandTest, StartWithAnIntervalTheTimerRefusesStaysStopped)
{
    StartWithoutTicks();
    World().StepInterval = -10;
    View->OnMoveStart();
    EXPECT_FALSE(View->IsRunning());
    EXPECT_FALSE(View->IsTimerArmed());
}

TEST_F(ViewCommandTest, StopThenStartContinuesTheRun)
{
    World().StepCount = 57;
    World().StepInterval = 10;
    View->OnMoveStart();
    View->OnBowlStop();
    View->OnMoveStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return World().StepCount > 57; }, 3000));
    View->OnBowlStop();
    EXPECT_LT(World().StepCount, 57 + 50);
}

} // namespace
} // namespace pelloria::test
