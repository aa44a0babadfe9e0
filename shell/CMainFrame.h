#pragma once

#include <QMainWindow>

#include <functional>

namespace pelloria {

class CQUVAView;

// The main window: menu 128 and accelerators 128 over the one view, no toolbar,
// no status bar, an outer size of 650 x 540 pixels. A command from a menu or a
// key goes to the view first and then to the application.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int FRAME_WIDTH = 650;
    static constexpr int FRAME_HEIGHT = 540;

    explicit CMainFrame(std::function<bool(int)> applicationCommands);

    CQUVAView& View() { return *ClientView; }

    // Runs command `id`; false when neither the view nor the application has it,
    // as for the editing and pane keys.
    bool OnCommand(int id);

    // The caption: the document's title, " - " and "Pelloria".
    void OnUpdateFrameTitle(const QString& documentTitle);

signals:
    // Every command that reaches the frame, handled or not.
    void CommandReceived(int id, bool handled);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<bool(int)> ApplicationCommands;
    CQUVAView* ClientView;
    bool SizedToFrame = false;
};

} // namespace pelloria
