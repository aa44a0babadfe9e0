// SPDX-License-Identifier: MIT
#pragma once

#include "display/ScenePainter.h"
#include "display/qt/CreatureIcons.h"
#include "model/CBowlWorld.h"
#include "model/RepaintSink.h"
#include "shell/CreatureTip.h"
#include "shell/ViewClock.h"
#include "shell/WindowRunOptions.h"

#include <QBasicTimer>
#include <QRegion>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace pelloria {

// The controller of the simulation: owns the world and the run flag, turns the
// commands into operations on the world, runs one step per tick of its step
// timer and paints the whole scene at every paint. Every reset and every initial
// update leaves the world stopped.
//
// Replay: with a clock start the world reads the runner's virtual clock, the
// initial update seeds as the runner does, and every seeding and every step is
// followed at once by exactly one paint that ages the CBOWLs, so the world goes as
// in the runner. Every other paint (an uncovered window, printing, a grab) shows
// the same picture again without ageing.
class CQUVAView : public QWidget, public RepaintSink {
    Q_OBJECT

public:
    explicit CQUVAView(QWidget* parent = nullptr);
    // Kills the step timer if it is armed.
    ~CQUVAView() override;

    CQUVAView(const CQUVAView&) = delete;
    CQUVAView& operator=(const CQUVAView&) = delete;

    // The command line's replay and run options; before the first initial update.
    void SetReplay(const WindowRunOptions& replay);
    const WindowRunOptions& Replay() const { return ReplayRun; }
    bool IsReplay() const { return ReplayRun.IsReplay(); }
    // The world reads a virtual clock from start, as in a replay, but the view
    // paints as it does outside one. Before the first initial update.
    void UseVirtualClock(std::int64_t start) { Clock.StartVirtual(start); }

    // For a new or opened document: stops the run, loads the defaults and seeds
    // the initial world; the whole view is repainted. Settings or an arena size
    // from the command line seed as the runner does.
    void OnInitialUpdate();

    // The reset: stops the run and reseeds with the current settings.
    void OnBowlNew();
    // Arms the step timer with the current step interval, afresh if it was armed.
    void OnMoveStart();
    void OnBowlStop();
    // Runs the settings dialog; OK applies the ten values and resets.
    void OnSettings();
    void OnGraph100();
    void OnGraph300();
    void OnGraph600();
    void OnFrameSmall();
    void OnFrameMid();
    void OnFrameLarge();
    // One tick of the step timer: one step of the world.
    void OnTimer();
    // While stopped: one step and its paint, as a tick gives. Nothing while running.
    void OnStepOnce();
    // Stops the step timer; the window is going away.
    void OnDestroy();

    // Runs the view's command `id`; false when the id is not one of the view's.
    bool OnCommand(int id);

    // Paints the whole scene on `painter`. Every call ages the living CBOWLs,
    // except in a replay, where only the paint that follows a step or a seeding does.
    void OnDraw(QPainter& painter);

    CBowlWorld& World() { return BowlWorld; }
    const CBowlWorld& World() const { return BowlWorld; }
    bool IsRunning() const { return Running; }
    // The period the step timer was last armed with, in milliseconds.
    int TimerInterval() const { return ArmedInterval; }
    bool IsTimerArmed() const { return StepTimer.isActive(); }
    // Steps since the last seeding.
    std::int64_t StepsSinceSeed() const { return StepsDone; }
    const CreatureTip& Tip() const { return Inspector; }

    // Invalidates the rectangle (right and bottom exclusive) with erasing.
    void RequestRepaint(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Invalidate(const Rect& rect);
    void SetFrameSize(std::int32_t frameSize);
    void KillStepTimer();
    void RunStep(bool paintNow);
    void AfterSeeding();
    void PaintNow();

    ViewClock Clock;
    CBowlWorld BowlWorld{Clock};
    WindowRunOptions ReplayRun;
    std::int64_t StepsDone = 0;
    // Repaint requests gathered for a paint made at once rather than queued.
    bool Gathering = false;
    QRegion Gathered;
    // The next paint is the one that ages the CBOWLs in a replay.
    bool AgeingPaintDue = false;
    CreatureTip Inspector{*this};
    bool Running = false;
    // TIMER_STEP; Qt chooses its numeric id.
    QBasicTimer StepTimer;
    int ArmedInterval = 0;
    ScenePens Pens;
    CreatureIcons Icons;
};

} // namespace pelloria
