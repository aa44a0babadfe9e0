// SPDX-License-Identifier: MIT
#include "shell/CQUVAView.h"

#include "display/qt/QtSurface.h"
#include "shell/CSettingsDlg.h"
#include "shell/CommandIds.h"

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>

namespace pelloria {

namespace {

// How long a turn of steps as fast as possible lasts before the window shows its
// picture and takes its events: about a frame of the screen.
constexpr auto FastTurn = std::chrono::milliseconds(15);
// A turn runs its steps in batches that double up to this, each ending in a step
// painted whole, and looks at the time between them.
constexpr std::int64_t FastBatchMost = 256;

} // namespace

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
    Session.SetOptions(replay);
}

void CQUVAView::OnInitialUpdate()
{
    update();
    KillStepTimer();
    Running = false;
    Fast = false;
    // The pens and the pictures are made with the view and live as long as it.
    Session.StartUp();
}

void CQUVAView::OnBowlNew()
{
    OnBowlStop();
    Session.NewBowl();
}

void CQUVAView::OnMoveStart()
{
    ArmedInterval = World().StepInterval;
    // Restarting replaces the armed timer, so its period starts afresh. Qt does
    // not queue ticks: one that falls due during a long step is folded. An
    // interval the platform refuses leaves the run stopped.
    KillStepTimer();
    Fast = false;
    StepTimer.start(ArmedInterval, Qt::PreciseTimer, this);
    Running = StepTimer.isActive();
}

void CQUVAView::OnMoveFast()
{
    ArmedInterval = 0;
    // A timer of no period fires each time the event loop has nothing else to do,
    // so the menus, the keys and the paints of the window go on between the turns.
    KillStepTimer();
    StepTimer.start(0, Qt::PreciseTimer, this);
    Running = StepTimer.isActive();
    Fast = Running;
}

void CQUVAView::OnBowlStop()
{
    KillStepTimer();
    Running = false;
    Fast = false;
}

void CQUVAView::OnSettings()
{
    // The dialog belongs to the main window; either may be destroyed while it
    // runs, so both are watched.
    const QPointer<CQUVAView> self(this);
    const QPointer<CSettingsDlg> dialog(new CSettingsDlg(window()));
    dialog->Load(World());

    const int result = dialog->exec();
    if (!dialog || !self) {
        return;
    }
    if (result == QDialog::Accepted) {
        OnBowlStop();
        Session.ApplySettings(dialog->Values());
    }
    delete dialog.data();
}

void CQUVAView::OnGraph100()
{
    SetGraphScale(GRAPH_SCALE_100);
}

void CQUVAView::OnGraph300()
{
    SetGraphScale(GRAPH_SCALE_300);
}

void CQUVAView::OnGraph600()
{
    SetGraphScale(GRAPH_SCALE_600);
}

void CQUVAView::SetGraphScale(std::int32_t scale)
{
    Session.SetGraphScale(scale);
    if (IsReplay()) {
        // The runner's picture shows the scale at once, as the runner's command
        // does; a replay's paint of it ages no one.
        Picture.Paint();
    }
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
    OnBowlStop();
    Session.SetFrame(frameSize);
}

void CQUVAView::OnTimer()
{
    if (Fast) {
        RunFast();
    } else if (RunStep(IsReplay())) {
        OnBowlStop();
    }
}

void CQUVAView::RunFast()
{
    const auto turnEnds = std::chrono::steady_clock::now() + FastTurn;
    std::int64_t batch = 1;
    bool stop = false;
    do {
        Session.RunSteps(batch);
        stop = Session.StopReached();
        batch = std::min(batch * 2, FastBatchMost);
    } while (!stop && std::chrono::steady_clock::now() < turnEnds);
    Inspector.Refresh(World());
    if (IsReplay()) {
        ShowsPicture = true;
        repaint();
    }
    if (stop) {
        OnBowlStop();
    }
}

void CQUVAView::OnStepOnce()
{
    if (!Running) {
        RunStep(true);
    }
}

bool CQUVAView::RunStep(bool paintNow)
{
    const bool stop = Session.Step(paintNow);
    Inspector.Refresh(World());
    return stop;
}

void CQUVAView::PaintNow(bool seen)
{
    if (IsReplay()) {
        // The runner's picture takes the paint that ages the CBOWLs; the screen
        // shows the same pixels, at once or, as fast as possible, after the turn.
        Picture.PaintNow(seen);
        if (Fast) {
            Gathered = QRegion();
            return;
        }
        ShowsPicture = false;
    } else if (!seen) {
        // The next paint seen covers what this one would have; the session ages
        // the CBOWLs.
        return;
    }
    repaint(Gathered);
    Gathered = QRegion();
}

void CQUVAView::Seeded()
{
    Inspector.Close();
    if (IsReplay()) {
        Picture.Seeded();
    }
}

void CQUVAView::OnDestroy()
{
    if (Running) {
        KillStepTimer();
    }
    Running = false;
    Fast = false;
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
    case ID_MOVE_FAST:
        OnMoveFast();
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
    Session.Paint(surface, Pens);
}

void CQUVAView::RequestRepaint(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    if (IsReplay()) {
        Picture.RequestRepaint(l, t, r, b);
    }
    const QRect rect(l, t, r - l, b - t);
    if (Session.PaintFollows()) {
        Gathered += rect;
    } else {
        update(rect);
    }
}

void CQUVAView::RequestWholeRepaint()
{
    if (Session.PaintFollows()) {
        Gathered += rect();
    } else {
        update();
    }
}

void CQUVAView::KillStepTimer()
{
    StepTimer.stop();
}

bool CQUVAView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        Inspector.ShowAt(World(), static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    return QWidget::event(event);
}

void CQUVAView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (ShowsPicture) {
        const RasterImage& pixels = Picture.Picture()->Pixels();
        painter.drawImage(0, 0,
                          QImage(pixels.Data(), pixels.Width(), pixels.Height(),
                                 static_cast<qsizetype>(pixels.Stride()), QImage::Format_RGB888));
        return;
    }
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
