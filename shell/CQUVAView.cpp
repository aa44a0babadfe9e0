// SPDX-License-Identifier: MIT
#include "shell/CQUVAView.h"

#include "display/NullSurface.h"
#include "display/qt/QtSurface.h"
#include "run/RunStart.h"
#include "shell/CSettingsDlg.h"
#include "shell/CommandIds.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTimerEvent>

namespace pelloria {

CQUVAView::CQUVAView(QWidget* parent) : QWidget(parent)
{
    // Every invalidated region is erased to white before the scene is painted.
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
}

CQUVAView::~CQUVAView()
{
    OnDestroy();
}

void CQUVAView::SetReplay(const WindowRunOptions& replay)
{
    ReplayRun = replay;
    if (replay.ClockStart) {
        Clock.StartVirtual(*replay.ClockStart);
    }
}

void CQUVAView::OnInitialUpdate()
{
    update();
    KillStepTimer();
    Running = false;
    Clock.Restart();
    // The pens and the pictures are made with the view and live as long as it.
    if (ReplayRun.SeedsAsRunner()) {
        RunStart::Seed(BowlWorld, ReplayRun.FrameSize, ReplayRun.Settings);
    } else {
        BowlWorld.InitDefaults();
        BowlWorld.Seed(SEED_INITIAL);
    }
    if (ReplayRun.GraphScale) {
        BowlWorld.GraphScale = *ReplayRun.GraphScale;
    }
    if (IsReplay()) {
        Gathered = rect();
    }
    AfterSeeding();
}

void CQUVAView::OnBowlNew()
{
    KillStepTimer();
    Running = false;
    Clock.Restart();
    Gathering = IsReplay();
    BowlWorld.Seed(SEED_RESET);
    Invalidate(BowlWorld.ArenaRect);
    Invalidate(LEGEND_STRIP);
    Invalidate(RESET_GRAPH_STRIP);
    AfterSeeding();
}

void CQUVAView::AfterSeeding()
{
    StepsDone = 0;
    Inspector.Close();
    if (IsReplay()) {
        // The runner paints once after seeding too.
        PaintNow();
    }
}

void CQUVAView::OnMoveStart()
{
    ArmedInterval = BowlWorld.StepInterval;
    // Restarting replaces the armed timer, so its period starts afresh. Qt does
    // not queue ticks: one that falls due during a long step is folded. An
    // interval the platform refuses leaves the run stopped.
    KillStepTimer();
    StepTimer.start(ArmedInterval, Qt::PreciseTimer, this);
    Running = StepTimer.isActive();
}

void CQUVAView::OnBowlStop()
{
    KillStepTimer();
    Running = false;
}

void CQUVAView::OnSettings()
{
    // The dialog belongs to the main window; either may be destroyed while it
    // runs, so both are watched.
    const QPointer<CQUVAView> self(this);
    const QPointer<CSettingsDlg> dialog(new CSettingsDlg(window()));
    dialog->Load(BowlWorld);

    const int result = dialog->exec();
    if (!dialog || !self) {
        return;
    }
    if (result == QDialog::Accepted) {
        dialog->Store(BowlWorld);
        OnBowlNew();
    }
    delete dialog.data();
}

void CQUVAView::OnGraph100()
{
    BowlWorld.GraphScale = GRAPH_SCALE_100;
    Invalidate(SCALE_STRIP);
}

void CQUVAView::OnGraph300()
{
    BowlWorld.GraphScale = GRAPH_SCALE_300;
    Invalidate(SCALE_STRIP);
}

void CQUVAView::OnGraph600()
{
    BowlWorld.GraphScale = GRAPH_SCALE_600;
    Invalidate(SCALE_STRIP);
}

void CQUVAView::OnFrameSmall()
{
    SetFrameSize(FRAME_SMALL);
}

void CQUVAView::OnFrameMid()
{
    SetFrameSize(FRAME_MID);
}

void CQUVAView::OnFrameLarge()
{
    SetFrameSize(FRAME_LARGE);
}

void CQUVAView::SetFrameSize(std::int32_t frameSize)
{
    BowlWorld.SetFrameSize(frameSize);
    OnBowlNew();
    // The frame and creatures of the former size must vanish too.
    update();
}

void CQUVAView::OnTimer()
{
    RunStep(IsReplay());
    if (ReplayRun.StopAt && StepsDone == *ReplayRun.StopAt) {
        OnBowlStop();
    }
}

void CQUVAView::OnStepOnce()
{
    if (!Running) {
        RunStep(true);
    }
}

void CQUVAView::RunStep(bool paintNow)
{
    ++StepsDone;
    if (Clock.Virtualised()) {
        Clock.EnterStep(StepsDone, BowlWorld.StepInterval);
    }
    Gathering = paintNow;
    BowlWorld.Step(*this);
    if (paintNow) {
        PaintNow();
    }
    Inspector.Refresh(BowlWorld);
}

void CQUVAView::PaintNow()
{
    Gathering = false;
    AgeingPaintDue = true;
    // Paints at once, together with any region already waiting for a paint.
    repaint(Gathered);
    Gathered = QRegion();
    if (AgeingPaintDue && IsReplay()) {
        // Nothing was painted (the window is hidden or minimised), but the
        // CBOWLs age all the same, as in the runner.
        NullSurface unseen;
        PaintScene(BowlWorld, unseen, Pens);
    }
    AgeingPaintDue = false;
}

void CQUVAView::OnDestroy()
{
    if (Running) {
        KillStepTimer();
    }
    Running = false;
}

bool CQUVAView::OnCommand(int id)
{
    switch (id) {
    case ID_BOWL_NEW:
        OnBowlNew();
        return true;
    case ID_MOVE_START:
        OnMoveStart();
        return true;
    case ID_BOWL_STOP:
        OnBowlStop();
        return true;
    case ID_SETTINGS:
        OnSettings();
        return true;
    case ID_GRAPH_100:
        OnGraph100();
        return true;
    case ID_GRAPH_300:
        OnGraph300();
        return true;
    case ID_GRAPH_600:
        OnGraph600();
        return true;
    case ID_FRAME_SMALL:
        OnFrameSmall();
        return true;
    case ID_FRAME_MID:
        OnFrameMid();
        return true;
    case ID_FRAME_LARGE:
        OnFrameLarge();
        return true;
    default:
        return false;
    }
}

void CQUVAView::OnDraw(QPainter& painter)
{
    QtSurface surface(painter, Icons);
    if (IsReplay() && !AgeingPaintDue) {
        PaintSceneAsShown(BowlWorld, surface, Pens);
        return;
    }
    AgeingPaintDue = false;
    PaintScene(BowlWorld, surface, Pens);
}

void CQUVAView::RequestRepaint(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    const QRect rect(l, t, r - l, b - t);
    if (Gathering) {
        Gathered += rect;
    } else {
        update(rect);
    }
}

void CQUVAView::Invalidate(const Rect& rect)
{
    RequestRepaint(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void CQUVAView::KillStepTimer()
{
    StepTimer.stop();
}

bool CQUVAView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        Inspector.ShowAt(BowlWorld, static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    return QWidget::event(event);
}

void CQUVAView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(painter);
}

void CQUVAView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == StepTimer.timerId()) {
        OnTimer();
        return;
    }
    QWidget::timerEvent(event);
}

} // namespace pelloria
