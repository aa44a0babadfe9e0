#include "CMainFrame.h"

#include "Accelerators.h"
#include "CQUVAView.h"
#include "MainMenu.h"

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
    setWindowTitle(title + QStringLiteral(" - Pelloria"));
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (SizedToFrame) {
        return;
    }
    SizedToFrame = true;
    // 650 x 540 is the outer size, decorations included, once they are known.
    const QMargins margins =
        windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    resize(FRAME_WIDTH - margins.left() - margins.right(),
           FRAME_HEIGHT - margins.top() - margins.bottom());
}

} // namespace pelloria
