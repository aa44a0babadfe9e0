// SPDX-License-Identifier: MIT
#include "shell/CMainFrame.h"

#include "shell/Accelerators.h"
#include "shell/CQUVAView.h"
#include "shell/MainMenu.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

namespace pelloria {

CMainFrame::CMainFrame(std::function<bool(int)> applicationCommands)
    : ApplicationCommands(std::move(applicationCommands)), ClientView(new CQUVAView(this))
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(CreatureIcons::ApplicationIcon());
    setCentralWidget(ClientView);
    const auto onCommand = [this](int id) { OnCommand(id); };
    BuildMainMenu(*menuBar(), onCommand);
    InstallAccelerators(*this, onCommand);
    resize(FRAME_WIDTH, FRAME_HEIGHT);
}

bool CMainFrame::OnCommand(int id)
{
    const bool handled =
        ClientView->OnCommand(id) || (ApplicationCommands && ApplicationCommands(id));
    emit CommandReceived(id, handled);
    return handled;
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle)
{
    // "[*]" in a window title is Qt's modified marker; doubling keeps it as text.
    QString title = documentTitle;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    title += QStringLiteral(" - Pelloria");
    if (!CaptionNote.isEmpty()) {
        title += u' ' + CaptionNote;
    }
    setWindowTitle(title);
}

void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier) {
        ClientView->OnStepOnce();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool CMainFrame::event(QEvent* event)
{
    const bool result = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        if (!SizedToFrame) {
            FitOuterSize();
        }
        break;
    default:
        break;
    }
    return result;
}

void CMainFrame::FitOuterSize()
{
    // A window manager reports its decorations only after the window is shown,
    // with the move that places the framed window; until then they read as none,
    // which is also what a platform without decorations keeps reporting.
    const QWindow* handle = windowHandle();
    if (handle == nullptr || !isVisible()) {
        return;
    }
    const QMargins margins = handle->frameMargins();
    if (margins.isNull()) {
        return;
    }
    SizedToFrame = true;
    // 650 x 540 is the outer size, decorations included.
    resize(FRAME_WIDTH - margins.left() - margins.right(),
           FRAME_HEIGHT - margins.top() - margins.bottom());
}

} // namespace pelloria
