// SPDX-License-Identifier: MIT
#pragma once

#include "shell/CQUVADoc.h"
#include "shell/RecentFileList.h"
#include "shell/ViewPrinter.h"
#include "shell/WindowTranslations.h"
#include "shell/commandline/CommandLineInfo.h"

#include <QObject>

#include <memory>

namespace pelloria {

class CMainFrame;
class CQUVAView;

// The application: start-up, the file, printing and about commands, the profile
// with its recent-file list, and the end. It owns the one frame and the one
// document; the frame owns the view.
class CQUVAApp : public QObject {
    Q_OBJECT

public:
    static const QString ORGANIZATION;
    static const QString APPLICATION;

    CQUVAApp();
    ~CQUVAApp() override;

    // The whole program: the command line, Qt, start-up, the event loop and the
    // end. Returns the exit status.
    int Run(int& argc, char** argv);

    // Start-up under a running QApplication: the texts in the language of the
    // command line or the locale, the profile, the frame, the command line's
    // document or print job, then the window.
    // False when the program is to end at once, with ExitCode() as its status:
    // after a print job, or when the named file cannot be opened or printed.
    bool InitInstance(const CommandLineInfo& info);

    // The end: the frame and its view go, then the profile is written.
    void ExitInstance();

    // The application's share of the commands; false for others.
    bool OnCommand(int id);

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnAppExit();

    // Opens `path` as the document: the current document's own file changes
    // nothing; a file that cannot be opened is reported and changes nothing.
    bool OpenDocumentFile(const QString& path);

    CMainFrame* MainFrame() { return Frame.get(); }
    CQUVAView& View();
    const CQUVADoc& Document() const { return Doc; }
    const RecentFileList& RecentFiles() const { return Recent; }
    QPrinter& Printer() { return Printing.Printer(); }
    int PreviewPages() const { return NumPreviewPages; }
    int ExitCode() const { return Status; }
    WindowLanguage Language() const { return Texts ? Texts->Language() : LANGUAGE_JAPANESE; }

private:
    bool ProcessShellCommand(const CommandLineInfo& info);
    void ReportError(const QString& text);
    void UpdateTitle();

    std::unique_ptr<WindowTranslations> Texts;
    std::unique_ptr<CMainFrame> Frame;
    CQUVADoc Doc;
    RecentFileList Recent;
    ViewPrinter Printing;
    int NumPreviewPages = 0;
    int Status = 0;
    // While the command line is processed there is no window yet, and the one to
    // tell may be a shell or a script.
    bool InShellCommand = false;
    bool Started = false;
};

} // namespace pelloria
