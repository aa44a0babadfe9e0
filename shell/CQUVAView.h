// SPDX-License-Identifier: MIT
#pragma once

#include "display/ScenePainter.h"
#include "display/qt/CreatureIcons.h"
#include "model/CBowlWorld.h"
#include "run/ReplayPicture.h"
#include "run/ReplayScreen.h"
#include "run/ReplaySession.h"
#include "shell/CreatureTip.h"
#include "shell/commandline/WindowRunOptions.h"

#include <QBasicTimer>
#include <QRegion>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace pelloria {

// The controller of the simulation: owns the session that holds the world, and
// the run flag; hands the commands to the session, runs one step per tick of its
// step timer and paints the whole scene at every paint. Every reset and every
// initial update leaves the world stopped.
//
// Replay: with a clock start the session replays the runner's run (see
// ReplaySession); the view makes the paint that follows each seeding and step at
// once, onto the runner's picture of the run (ReplayPicture), which takes the
// ageing, and onto the screen. Every other paint (an uncovered window, printing, a
// grab) shows the same picture again without ageing.
//
// As fast as possible: turns of steps, each step followed at once by its paint, and
// after each turn the window's events. Only the last step of a turn is shown: in a
// replay the screen shows the runner's picture then, pixel for pixel, and keeps
// showing it until the next step or seeding is painted.
class CQUVAView : public QWidget, public ReplayScreen {
    Q_OBJECT

public:
    explicit CQUVAView(QWidget* parent = nullptr);
    // Kills the step timer if it is armed.
    ~CQUVAView() override;

    CQUVAView(const CQUVAView&) = delete;
    CQUVAView& operator=(const CQUVAView&) = delete;

    // The command line's replay and run options; before the first initial update.
    void SetReplay(const WindowRunOptions& replay);
    const GivenOptions& Replay() const { return Session.Options(); }
    bool IsReplay() const { return Session.IsReplay(); }
    // The world reads a virtual clock from start, as in a replay, but the view
    // paints as it does outside one. Before the first initial update.
    void UseVirtualClock(std::int64_t start) { Session.UseVirtualClock(start); }

    // For a new or opened document: stops the run, loads the defaults and seeds
    // the initial world; the whole view is repainted. Settings or an arena size
    // from the command line seed as the runner does.
    void OnInitialUpdate();

    // The reset: stops the run and reseeds with the current settings.
    void OnBowlNew();
    // Arms the step timer with the current step interval, afresh if it was armed.
    void OnMoveStart();
    // Runs as fast as possible, as START MOVE runs at the step interval.
    void OnMoveFast();
    void OnBowlStop();
    // Runs the settings dialog; OK applies the ten values and resets.
    void OnSettings();
    void OnGraph100();
    void OnGraph300();
    void OnGraph600();
    void OnFrameSmall();
    void OnFrameMid();
    void OnFrameLarge();
    // One tick of the step timer: one step of the world, or as fast as possible a
    // turn of steps.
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

    CBowlWorld& World() { return Session.World(); }
    const CBowlWorld& World() const { return Session.World(); }
    bool IsRunning() const { return Running; }
    // Running as fast as possible.
    bool IsFast() const { return Fast; }
    // The period the step timer was last armed with, in milliseconds: 0 as fast as
    // possible.
    int TimerInterval() const { return ArmedInterval; }
    bool IsTimerArmed() const { return StepTimer.isActive(); }
    // Steps since the last seeding.
    std::int64_t StepsSinceSeed() const { return Session.StepsSinceSeed(); }
    const CreatureTip& Tip() const { return Inspector; }

    // Invalidates the rectangle (right and bottom exclusive) with erasing, or
    // gathers it for the paint the session makes at once.
    void RequestRepaint(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override;
    void RequestWholeRepaint() override;
    // Closes the creature tip: it described a world that is gone.
    void Seeded() override;
    // Paints at once, together with any region already waiting for a paint.
    void PaintNow(bool seen) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void SetFrameSize(std::int32_t frameSize);
    void SetGraphScale(std::int32_t scale);
    void KillStepTimer();
    // Returns whether the step was the stop-at step.
    bool RunStep(bool paintNow);
    // One turn of steps as fast as possible, then its picture shown.
    void RunFast();

    ReplaySession Session{*this};
    // In a replay, the runner's picture of the run.
    ReplayPicture Picture{Session};
    // Repaint requests gathered for a paint made at once rather than queued.
    QRegion Gathered;
    CreatureTip Inspector{*this};
    bool Running = false;
    bool Fast = false;
    // The screen shows the runner's picture rather than the scene painted afresh.
    bool ShowsPicture = false;
    // TIMER_STEP; Qt chooses its numeric id.
    QBasicTimer StepTimer;
    int ArmedInterval = 0;
    ScenePens Pens;
    CreatureIcons Icons;
};

} // namespace pelloria
