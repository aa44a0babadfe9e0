// SPDX-License-Identifier: MIT
#include "shell/CQUVAApp.h"

#include "Version.h"
#include "base/CliError.h"
#include "base/Printable.h"
#include "display/qt/CreatureIcons.h"
#include "options/ExitStatus.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CQUVAView.h"
#include "shell/CommandIds.h"
#include "shell/FileDialogs.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace pelloria {

namespace {

// Whether the whole text reached the stream; errno says why not.
bool Print(std::FILE* stream, const QString& text)
{
    // Cleared so that Answer cannot report an error left over from an earlier call.
    errno = 0;
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    // The flush stands first so that it runs even when fputs failed. Output is buffered, so a full
    // disk may show up only here.
    return std::fflush(stream) == 0 && written;
}

// A line for stderr: the text's control characters escaped, one newline at the end.
QString OneLine(const QString& text)
{
    return QString::fromStdString(Printable(text.toStdString())) + u'\n';
}

// Help and version: a failure to write them is a failure of the program.
int Answer(const QString& text)
{
    if (Print(stdout, text)) {
        return 0;
    }
    // Copied now because the next Print sets errno back to 0.
    const int error = errno;
    Print(stderr, QStringLiteral(PELLORIA_WINDOW_PROGRAM ": cannot write standard output: %1\n")
                      .arg(QString::fromStdString(std::generic_category().message(error))));
    return EXIT_FAILED;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Handles the forms that end before any window: help, version, usage errors.
// Returns the exit status, or -1 when the program is to start.
int AnswerWithoutWindow(const CommandLineInfo& info)
{
    switch (info.ShellCommand) {
    case CommandLineInfo::ShowHelp:
        return Answer(CommandLineHelp(QStringLiteral(PELLORIA_WINDOW_PROGRAM)));
    case CommandLineInfo::ShowVersion:
        return Answer(VersionText());
    case CommandLineInfo::UsageError:
        Print(stderr, OneLine(QStringLiteral(PELLORIA_WINDOW_PROGRAM ": ") + info.Error) +
                          QStringLiteral("Try 'pelloria --help'.\n"));
        return EXIT_USAGE;
    default:
        // Below zero, so that Run can tell it from an exit status with a single test, status >= 0.
        return -1;
    }
}

// Nobody can read a message box on these platforms.
bool CanShowMessageBoxes()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

const QString CQUVAApp::ORGANIZATION = QStringLiteral("Local AppWizard-Generated Applications");
const QString CQUVAApp::APPLICATION = QStringLiteral("Pelloria");

// The view is looked up at each drawing, not here: the frame that owns it is made only in
// InitInstance.
CQUVAApp::CQUVAApp() : Printing([this](QPainter& painter) { View().OnDraw(painter); }) {}

// Defined here, where CMainFrame is a complete type, as the unique_ptr needs in order to delete
// it.
CQUVAApp::~CQUVAApp() = default;

int CQUVAApp::Run(int& argc, char** argv)
{
    // Help and version need no display; anything else is read again once Qt has
    // taken its own options out of the arguments.
    const CommandLineInfo early = ParseCommandLine(ArgumentsOf(argc, argv));
    // A usage error is not answered yet, since this first reading may still contain options meant
    // for Qt.
    if (early.ShellCommand == CommandLineInfo::ShowHelp ||
        early.ShellCommand == CommandLineInfo::ShowVersion) {
        return AnswerWithoutWindow(early);
    }

    // Qt keeps referring to argc and argv, so both must outlive this object; that is why Run takes
    // argc by reference.
    QApplication application(argc, argv);
    QApplication::setOrganizationName(ORGANIZATION);
    QApplication::setApplicationName(APPLICATION);
    QApplication::setApplicationVersion(QStringLiteral(PELLORIA_VERSION));
    QApplication::setWindowIcon(CreatureIcons::ApplicationIcon());

    const CommandLineInfo info = ParseCommandLine(ArgumentsOf(argc, argv));
    if (const int status = AnswerWithoutWindow(info); status >= 0) {
        return status;
    }
    if (InitInstance(info)) {
        QApplication::exec();
    }
    // Runs after a failed start or a print job too, and while the QApplication still exists,
    // because it destroys widgets.
    ExitInstance();
    return Status;
}

bool CQUVAApp::InitInstance(const CommandLineInfo& info)
{
    // Before any text is made.
    Texts = std::make_unique<WindowTranslations>(
        WindowTranslations::Choose(info.Replay.Language, QLocale::system().uiLanguages()));

    QSettings profile(ORGANIZATION, APPLICATION);
    Recent.ReadList(profile);
    // A missing or non-numeric value gives 0.
    NumPreviewPages = profile.value(QStringLiteral("Settings/PreviewPages"), 0).toInt();
    // Lets ExitInstance write the recent-file list only after it has been read, so an empty list
    // cannot replace the stored one.
    Started = true;

    Frame = std::make_unique<CMainFrame>([this](int id) { return OnCommand(id); });
    // The replay options and the caption note must be in place before ProcessShellCommand: opening
    // or making a document starts the view's session and sets the title, and SetCaptionNote alone
    // does not redraw the caption.
    View().SetReplay(info.Replay);
    if (info.Replay.ClockStart) {
        Frame->SetCaptionNote(QStringLiteral("[clock %1]").arg(*info.Replay.ClockStart));
    }

    if (!ProcessShellCommand(info)) {
        return false;
    }
    Frame->show();
    // Fast wins when both options are set. The command goes through the frame, so CommandReceived
    // is emitted as for a menu choice.
    if (info.Replay.Fast) {
        Frame->OnCommand(ID_MOVE_FAST);
    } else if (info.Replay.Start) {
        Frame->OnCommand(ID_MOVE_START);
    }
    return true;
}

void CQUVAApp::ExitInstance()
{
    Frame.reset();
    if (Started) {
        QSettings profile(ORGANIZATION, APPLICATION);
        Recent.WriteList(profile);
        profile.sync();
    }
}

bool CQUVAApp::ProcessShellCommand(const CommandLineInfo& info)
{
    InShellCommand = true;
    bool ok = true;
    switch (info.ShellCommand) {
    case CommandLineInfo::FileOpen:
        ok = OpenDocumentFile(info.FileName);
        break;
    case CommandLineInfo::FilePrint:
    case CommandLineInfo::FilePrintTo: {
        ok = OpenDocumentFile(info.FileName);
        QString error;
        // The printer is chosen only once the document is open, and a failed choice skips the
        // printing.
        if (ok && info.ShellCommand == CommandLineInfo::FilePrintTo) {
            ok = Printing.SelectPrinter(info.PrinterName, error);
        }
        if (ok) {
            ok = Printing.PrintDirect(error);
        }
        // OpenDocumentFile reports its own failure and leaves this text empty, so one failure
        // gives one message.
        if (!error.isEmpty()) {
            ReportError(error);
        }
        // Cleared after ReportError, which needs the flag to write to stderr.
        InShellCommand = false;
        // A print job ends the program, whether it printed or not.
        Status = ok ? 0 : EXIT_FAILED;
        return false;
    }
    default:
        OnFileNew();
        break;
    }
    InShellCommand = false;
    if (!ok) {
        Status = EXIT_FAILED;
    }
    return ok;
}

// True means that the command belongs here, not that it succeeded: a failed save still returns
// true.
bool CQUVAApp::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrintDirect();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    case ID_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    case ID_APP_EXIT:
        OnAppExit();
        return true;
    default:
        return false;
    }
}

CQUVAView& CQUVAApp::View()
{
    // Valid only between the making of the frame in InitInstance and its reset in ExitInstance.
    return Frame->View();
}

void CQUVAApp::OnFileNew()
{
    // The document is never modified, so there is nothing to ask about.
    Doc.OnNewDocument();
    UpdateTitle();
    // Stops any run in progress and starts the session up again.
    View().OnInitialUpdate();
}

void CQUVAApp::OnFileOpen()
{
    const QString path = PromptOpenFileName(Frame.get());
    // The dialog runs its own event loop, so the frame is checked again before use.
    if (!path.isEmpty() && Frame) {
        OpenDocumentFile(path);
    }
}

bool CQUVAApp::OpenDocumentFile(const QString& path)
{
    // Only brings the window forward, so a running world is not restarted. A document without a
    // path never matches, so start-up always goes on to open the file.
    if (Doc.IsOwnFile(path)) {
        Frame->raise();
        Frame->activateWindow();
        return true;
    }
    QString error;
    if (!Doc.OnOpenDocument(path, error)) {
        ReportError(error);
        return false;
    }
    // The document's path is the canonical one, so a link and its target add the same entry.
    Recent.Add(Doc.GetPathName());
    UpdateTitle();
    View().OnInitialUpdate();
    return true;
}

void CQUVAApp::OnFileSave()
{
    QString path = Doc.GetPathName();
    // Only a document without a file asks for a name; otherwise the save goes to the known path.
    // Unlike opening, saving leaves the view and its run alone.
    if (path.isEmpty()) {
        path = PromptSaveFileName(Frame.get(), Doc.GetTitle());
        if (path.isEmpty() || !Frame) {
            return;
        }
    }
    QString error;
    if (!Doc.OnSaveDocument(path, error)) {
        ReportError(error);
        return;
    }
    Recent.Add(Doc.GetPathName());
    UpdateTitle();
}

void CQUVAApp::OnFilePrint()
{
    QString error;
    // False with an empty text is not treated as an error and shows nothing, unlike in
    // OnFilePrintDirect, where every false result is reported.
    if (!Printing.PrintWithDialog(Frame.get(), error) && !error.isEmpty()) {
        ReportError(error);
    }
}

void CQUVAApp::OnFilePrintDirect()
{
    QString error;
    if (!Printing.PrintDirect(error)) {
        ReportError(error);
    }
}

void CQUVAApp::OnFilePrintPreview()
{
    Printing.Preview(Frame.get(), NumPreviewPages);
}

void CQUVAApp::OnFilePrintSetup()
{
    Printing.Setup(Frame.get());
}

void CQUVAApp::OnAppAbout()
{
    // If the frame is destroyed while the dialog runs, it deletes the dialog as its child; the
    // QPointer then turns null and the delete below does nothing.
    const QPointer<CAboutDlg> dialog(new CAboutDlg(Frame.get()));
    dialog->exec();
    delete dialog.data();
}

void CQUVAApp::OnAppExit()
{
    // Closing the last window ends Qt's event loop by default, and Run then goes on to
    // ExitInstance.
    Frame->close();
}

void CQUVAApp::ReportError(const QString& text)
{
    // During start-up the text goes to stderr first, and a box follows where one can be shown;
    // later there is only the box. Newlines become spaces before OneLine would escape them, so a
    // two-line message from the document reads as one line.
    if (InShellCommand) {
        Print(stderr, OneLine(QStringLiteral(PELLORIA_WINDOW_PROGRAM ": ") +
                              QString(text).replace(u'\n', u' ')));
        if (!CanShowMessageBoxes()) {
            return;
        }
    }
    // A hidden frame is not used as parent, as during start-up, when it exists but has not been
    // shown.
    QWidget* parent = Frame && Frame->isVisible() ? Frame.get() : nullptr;
    QMessageBox box(QMessageBox::Warning, APPLICATION, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.exec();
}

void CQUVAApp::UpdateTitle()
{
    // The frame adds the program's name and any note: a file notes.txt gives "notes.txt -
    // Pelloria".
    Frame->OnUpdateFrameTitle(Doc.GetTitle());
}

} // namespace pelloria
