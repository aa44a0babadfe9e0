// SPDX-License-Identifier: MIT
#include "PaintProbe.h"
#include "WorldDifference.h"
#include "cli/OptionParser.h"
#include "cli/SimApp.h"
#include "run/SceneImage.h"
#include "run/SimulationRun.h"
#include "shell/CQUVAView.h"
#include "shell/commandline/CommandLineInfo.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pelloria::test {
namespace {

QStringList ToQt(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& arg : args) {
        list.append(QString::fromStdString(arg));
    }
    return list;
}

// A shown view replaying the options, after its initial update and first paints.
std::unique_ptr<CQUVAView> ReplayView(const std::vector<std::string>& args)
{
    const CommandLineInfo info = ParseCommandLine(ToQt(args));
    EXPECT_EQ(info.ShellCommand, CommandLineInfo::FileNew) << info.Error.toStdString();
    auto view = std::make_unique<CQUVAView>();
    view->resize(1000, 720);
    view->SetReplay(info.Replay);
    if (!info.Replay.IsReplay()) {
        view->UseVirtualClock(1700000041);
    }
    view->OnInitialUpdate();
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QTest::qWait(20);
    return view;
}

// The runner's run of the same options, and a fresh paint of its last world, as a
// window that was uncovered shows it.
struct RunnerResult {
    std::unique_ptr<SimulationRun> Run;
    std::unique_ptr<SceneImage> Image;

    QImage Picture() const
    {
        const RasterImage& pixels = Image->Pixels();
        return QImage(pixels.Data(), pixels.Width(), pixels.Height(),
                      static_cast<qsizetype>(pixels.Stride()), QImage::Format_RGB888)
            .copy();
    }
};

RunnerResult RunRunner(const std::vector<std::string>& args, std::int64_t steps)
{
    std::vector<std::string> all = args;
    // --graph-scale needs a picture to draw; this one is only parsed.
    all.insert(all.end(), {"--steps", std::to_string(steps), "--png", "unused.png"});
    const CliOptions options = OptionParser::Parse(all);
    const RunConfig config = RunConfig::FromOptions(options);
    RunnerResult result;
    result.Image = std::make_unique<SceneImage>(config.Frame());
    result.Run = std::make_unique<SimulationRun>(config);
    if (options.GraphScale) {
        result.Run->SetGraphScale(*options.GraphScale, nullptr);
    }
    result.Run->Run({});
    PaintSceneAsShown(result.Run->World(), *result.Image, ScenePens{});
    return result;
}

// What `pelloria-sim --png` writes for `steps` steps of the options.
QImage RunnerPng(const std::vector<std::string>& args, std::int64_t steps)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath(QStringLiteral("run.png")).toStdString();
    std::vector<std::string> simArgs = args;
    simArgs.insert(simArgs.end(),
                   {"--steps", std::to_string(steps), "--png", png, "--no-progress"});
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(SimApp(out, err, false).Run(simArgs), 0) << err.str();
    return QImage(QString::fromStdString(png));
}

// What the view shows where the runner's picture lies.
QImage Grabbed(CQUVAView& view, const QImage& picture)
{
    return view.grab(QRect(QPoint(0, 0), picture.size())).toImage();
}

// Counted within `region` only, when one is given.
int DifferentPixels(const QImage& a, const QImage& b, const QRegion& region = {})
{
    if (a.size() != b.size()) {
        return -1;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int different = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            if (region.isEmpty() || region.contains(QPoint(column, row))) {
                different += x.pixel(column, row) != y.pixel(column, row) ? 1 : 0;
            }
        }
    }
    return different;
}

struct ReplayCase {
    const char* Name;
    std::vector<std::string> Args;
    std::int64_t StopAt;
};

// The view is asked to repaint all the time, as when it is uncovered again and
// again, and grabbed at the end: none of those paints may age the CBOWLs.
TEST(ReplayTest, TheViewAfterStopAtIsTheRunnersPictureAndWorld)
{
    const std::vector<ReplayCase> cases{
        {"defaults", {"--clock-start", "1700000041"}, 12},
        {"graph scale 100", {"--clock-start", "1700000041", "--graph-scale", "100"}, 40},
        {"LARGE crowded",
         {"--clock-start", "1700000041", "--frame", "large", "--set", "pbowl-limit=512", "--set",
          "pbowl-initial-count=127", "--set", "cbowl-initial-count=127", "--set",
          "step-interval=10"},
         130},
        {"SMALL",
         {"--clock-start=1700000099", "--frame=small", "--set", "cbowl-speed=20", "--set",
          "step-interval=20", "--set", "cbowl-initial-life=40"},
         60},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> windowArgs = c.Args;
        windowArgs.insert(windowArgs.end(), {"--stop-at", std::to_string(c.StopAt)});
        const std::unique_ptr<CQUVAView> view = ReplayView(windowArgs);
        view->OnMoveStart();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                view->update();
                return !view->IsRunning();
            },
            30000));
        EXPECT_EQ(view->StepsSinceSeed(), c.StopAt);
        QTest::qWait(30);

        const RunnerResult runner = RunRunner(c.Args, c.StopAt);
        EXPECT_EQ(WorldDifference(view->World(), runner.Run->World()), "");
        const QImage picture = runner.Picture();
        const QImage grabbed = view->grab(QRect(QPoint(0, 0), picture.size())).toImage();
        EXPECT_EQ(DifferentPixels(grabbed, picture), 0);

        // The runner's own PNG file shows the same where the last step repainted;
        // elsewhere it keeps what earlier paints left, as the screen does.
        QRegion lastPaint;
        for (const Rect& r : runner.Run->World().EveryStepRepaints()) {
            lastPaint += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        }
        EXPECT_EQ(DifferentPixels(grabbed, RunnerPng(c.Args, c.StopAt), lastPaint), 0);
    }
}

// As fast as possible the view reaches stop-at with the runner's world and shows
// the runner's PNG whole, also where a fresh paint of the scene would differ from
// it (a graph strip left from an earlier step), and again when it is uncovered;
// the step after it is painted as any step is.
TEST(ReplayTest, AsFastAsPossibleEndsOnTheRunnersPng)
{
    const std::vector<ReplayCase> cases{
        {"defaults, the PBOWLs dying out",
         {"--clock-start", "1700000041", "--set", "pbowl-limit=60"},
         2214},
        {"LARGE crowded, between two paints of the graph",
         {"--clock-start", "1700000001", "--frame", "large", "--set", "pbowl-limit=512", "--set",
          "cbowl-speed=1", "--set", "pbowl-breed-speed=35"},
         3003},
        {"SMALL, graph scale 100",
         {"--clock-start=1700000099", "--frame=small", "--graph-scale", "100", "--set",
          "cbowl-initial-life=40"},
         1507},
    };
    bool freshDiffers = false;
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> windowArgs = c.Args;
        windowArgs.insert(windowArgs.end(), {"--stop-at", std::to_string(c.StopAt)});
        const std::unique_ptr<CQUVAView> view = ReplayView(windowArgs);
        view->OnMoveFast();
        EXPECT_TRUE(view->IsFast());
        EXPECT_EQ(view->TimerInterval(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->IsRunning(); }, 60000));
        EXPECT_FALSE(view->IsFast());
        EXPECT_EQ(view->StepsSinceSeed(), c.StopAt);

        const RunnerResult runner = RunRunner(c.Args, c.StopAt);
        EXPECT_EQ(WorldDifference(view->World(), runner.Run->World()), "");
        const QImage png = RunnerPng(c.Args, c.StopAt);
        EXPECT_EQ(DifferentPixels(Grabbed(*view, png), png), 0);
        freshDiffers = freshDiffers || DifferentPixels(runner.Picture(), png) > 0;
        view->hide();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->repaint();
        EXPECT_EQ(DifferentPixels(Grabbed(*view, png), png), 0);
        EXPECT_EQ(WorldDifference(view->World(), runner.Run->World()), "");

        view->OnStepOnce();
        const RunnerResult next = RunRunner(c.Args, c.StopAt + 1);
        EXPECT_EQ(WorldDifference(view->World(), next.Run->World()), "");
        EXPECT_EQ(DifferentPixels(Grabbed(*view, png), next.Picture()), 0);
    }
    EXPECT_TRUE(freshDiffers) << "no case tells the runner's picture from a fresh paint";
}

// From any step, and while the window is hidden, a fast run ends on the runner's
// world and picture; START MOVE goes back to the step interval.
TEST(ReplayTest, AsFastAsPossibleFromAnyStepAndBack)
{
    const std::vector<std::string> args{"--clock-start", "1700000041", "--set", "step-interval=10"};
    std::vector<std::string> windowArgs = args;
    windowArgs.insert(windowArgs.end(), {"--stop-at", "903"});
    const QImage png = RunnerPng(args, 903);

    const std::unique_ptr<CQUVAView> view = ReplayView(windowArgs);
    for (int k = 0; k < 25; ++k) {
        view->OnStepOnce();
    }
    view->OnMoveFast();
    view->OnMoveStart();
    EXPECT_FALSE(view->IsFast());
    EXPECT_EQ(view->TimerInterval(), 10);
    QTest::qWait(100);
    EXPECT_LT(view->StepsSinceSeed(), 25 + 20) << "still as fast as possible";
    view->OnBowlStop();
    view->hide();
    view->OnMoveFast();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->IsRunning(); }, 30000));
    EXPECT_EQ(WorldDifference(view->World(), RunRunner(args, 903).Run->World()), "");
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(DifferentPixels(Grabbed(*view, png), png), 0);
}

// Outside a replay the window runs as fast as possible too, up to its stop-at.
TEST(ReplayTest, AsFastAsPossibleOutsideAReplayStopsAtStopAt)
{
    const std::unique_ptr<CQUVAView> view = ReplayView({"--stop-at", "700"});
    PaintProbe probe(*view);
    view->OnMoveFast();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->IsRunning(); }, 30000));
    EXPECT_EQ(view->StepsSinceSeed(), 700);
    EXPECT_GT(probe.Count, 0);
    EXPECT_LT(probe.Count, 700) << "only some steps are shown";
}

TEST(ReplayTest, PrintingAndUncoveringDoNotChangeTheWorld)
{
    const std::unique_ptr<CQUVAView> view = ReplayView({"--clock-start", "1700000041"});
    view->OnStepOnce();
    const CBowlWorld before = view->World();
    QImage page(700, 600, QImage::Format_RGB32);
    QPainter painter(&page);
    view->OnDraw(painter);
    view->OnDraw(painter);
    painter.end();
    view->hide();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->repaint();
    EXPECT_EQ(WorldDifference(view->World(), before), "");
}

// A step while the view is hidden is not painted, yet the CBOWLs age as in the
// runner.
TEST(ReplayTest, EveryStepAndSeedingIsPaintedOnceWhileShownAndAgesAlsoWhenHidden)
{
    const std::vector<std::string> args{"--clock-start", "1700000041", "--set", "step-interval=10"};
    std::vector<std::string> windowArgs = args;
    windowArgs.insert(windowArgs.end(), {"--stop-at", "15"});
    const std::unique_ptr<CQUVAView> view = ReplayView(windowArgs);
    PaintProbe probe(*view);
    view->OnStepOnce();
    view->OnStepOnce();
    EXPECT_EQ(probe.Count, 2);
    view->OnBowlNew();
    EXPECT_EQ(probe.Count, 3) << "the reseeded world is painted at once";

    probe.Clear();
    view->OnMoveStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->IsRunning(); }, 10000));
    EXPECT_EQ(probe.Count, 15);

    view->hide();
    for (int step = 16; step <= 20; ++step) {
        view->OnStepOnce();
    }
    EXPECT_EQ(WorldDifference(view->World(), RunRunner(args, 20).Run->World()), "");
}

// Stepping by hand and running reach the same world at the same step, a step
// that repaints the graph strip included.
TEST(ReplayTest, StepOnceGivesTheWorldThatRunningGives)
{
    const std::vector<std::string> args{"--clock-start", "1700000041", "--set", "step-interval=10"};
    for (const std::int64_t steps : {1, 10, 21}) {
        SCOPED_TRACE(steps);
        std::vector<std::string> running = args;
        running.insert(running.end(), {"--stop-at", std::to_string(steps)});
        const std::unique_ptr<CQUVAView> ticking = ReplayView(running);
        ticking->OnMoveStart();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ticking->IsRunning(); }, 10000));

        const std::unique_ptr<CQUVAView> byHand = ReplayView(args);
        PaintProbe probe(*byHand);
        for (std::int64_t k = 0; k < steps; ++k) {
            byHand->OnStepOnce();
        }
        EXPECT_EQ(probe.Count, steps);
        EXPECT_EQ(probe.Painted.contains(QRect(20, 5, 600, 105)), steps >= 10)
            << "whether the graph strip was repainted";
        EXPECT_EQ(WorldDifference(byHand->World(), ticking->World()), "");
    }
}

TEST(ReplayTest, StepOnceDoesNothingWhileRunning)
{
    const std::unique_ptr<CQUVAView> view = ReplayView({});
    view->World().StepInterval = 1000000;
    view->OnMoveStart();
    view->OnStepOnce();
    EXPECT_EQ(view->World().StepCount, 0);
    EXPECT_EQ(view->StepsSinceSeed(), 0);
    view->OnBowlStop();
    view->OnStepOnce();
    EXPECT_EQ(view->World().StepCount, 1);
}

// NEW BOWL, settings OK and an arena size play the run again from the clock start:
// the same creatures and the same picture as the runner's run.
TEST(ReplayTest, AResetStartsTheClockAgain)
{
    const std::vector<std::string> args{"--clock-start",  "1700000041", "--set",
                                        "pbowl-limit=60", "--set",      "step-interval=10"};
    const std::unique_ptr<CQUVAView> view = ReplayView(args);
    for (int k = 0; k < 150; ++k) {
        view->OnStepOnce();
    }
    view->OnBowlNew();
    for (int k = 0; k < 30; ++k) {
        view->OnStepOnce();
    }
    RunnerResult runner = RunRunner(args, 30);
    EXPECT_EQ(WorldDifference(view->World(), runner.Run->World(), Compare::Living), "");
    const QImage picture = runner.Picture();
    EXPECT_EQ(DifferentPixels(view->grab(QRect(QPoint(0, 0), picture.size())).toImage(), picture),
              0);

    view->OnFrameSmall();
    std::vector<std::string> small = args;
    small.insert(small.end(), {"--frame", "small"});
    runner = RunRunner(small, 0);
    EXPECT_EQ(WorldDifference(view->World(), runner.Run->World(), Compare::Living), "");
}

} // namespace
} // namespace pelloria::test
