// SPDX-License-Identifier: MIT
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

    // The caption: the document's title, " - " and "Pelloria", then the note
    // when there is one.
    void OnUpdateFrameTitle(const QString& documentTitle);
    // A note after the caption, such as the clock of a replay.
    void SetCaptionNote(const QString& note) { CaptionNote = note; }

signals:
    // Every command that reaches the frame, handled or not.
    void CommandReceived(int id, bool handled);

protected:
    bool event(QEvent* event) override;
    // The Right arrow steps the world once; no accelerator takes it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitOuterSize();

    std::function<bool(int)> ApplicationCommands;
    CQUVAView* ClientView;
    QString CaptionNote;
    bool SizedToFrame = false;
};

} // namespace pelloria
