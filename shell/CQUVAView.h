#pragma once

#include "CBowlWorld.h"
#include "Clock.h"
#include "CreatureIcons.h"
#include "RepaintSink.h"
#include "ScenePainter.h"

#include <QBasicTimer>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace pelloria {

// The controller of the simulation: owns the world and the run flag, turns the
// commands into operations on the world, runs one step per tick of its step
// timer and paints the whole scene at every paint. Every reset and every initial
// update leaves the world stopped.
class CQUVAView : public QWidget, public RepaintSink {
    Q_OBJECT

public:
    explicit CQUVAView(QWidget* parent = nullptr);
    // Kills the step timer if it is armed.
    ~CQUVAView() override;

    CQUVAView(const CQUVAView&) = delete;
    CQUVAView& operator=(const CQUVAView&) = delete;

    // For a new or opened document: stops the run, loads the defaults and seeds
    // the initial world; the whole view is repainted.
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
    // Stops the step timer; the window is going away.
    void OnDestroy();

    // Runs the view's command `id`; false when the id is not one of the view's.
    bool OnCommand(int id);

    // Paints the whole scene on `painter`. Every call ages the living CBOWLs.
    void OnDraw(QPainter& painter);

    CBowlWorld& World() { return BowlWorld; }
    const CBowlWorld& World() const { return BowlWorld; }
    bool IsRunning() const { return Running; }
    // The period the step timer was last armed with, in milliseconds.
    int TimerInterval() const { return ArmedInterval; }
    bool IsTimerArmed() const { return StepTimer.isActive(); }

    // Invalidates the rectangle (right and bottom exclusive) with erasing.
    void RequestRepaint(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Invalidate(const Rect& rect);
    void SetFrameSize(std::int32_t frameSize);
    void KillStepTimer();

    WallClock Clock;
    CBowlWorld BowlWorld{Clock};
    bool Running = false;
    // TIMER_STEP; Qt chooses its numeric id.
    QBasicTimer StepTimer;
    int ArmedInterval = 0;
    ScenePens Pens;
    CreatureIcons Icons;
};

} // namespace pelloria
