// SPDX-License-Identifier: MIT
#include "AppFixture.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace pelloria::test {
namespace {

// The page count pdfinfo reports, or -1.
int PdfPages(const QString& path)
{
    // QProcess runs the external pdfinfo tool, so the page count comes from an independent reader
    // of the PDF and not from the printing code itself.
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // waitForFinished also gives false when pdfinfo cannot be started, so a machine without the
    // tool yields -1 and fails every comparison with 1 instead of passing unnoticed.
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) {
        return -1;
    }
    // MultilineOption lets ^ match at the start of each output line. Without it the pattern would
    // only find "Pages:" as the very first text. A line "Pages:   1" captures "1".
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        pages.match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Dead bowls are left out of the sum, so it has to be compared with the number of living bowls
// only.
std::int64_t TotalCBowlLife(const CBowlWorld& world)
{
    std::int64_t total = 0;
    for (const CCBowl& bowl : world.CBowls) {
        if (bowl.IsAlive()) {
            total += bowl.Life;
        }
    }
    return total;
}

class AppPrintTest : public AppFixture {
protected:
    void StartPrintingToPdf()
    {
        // Start creates the application, so it has to come before anything that touches
        // App->Printer().
        Start();
        Pdf = Dir.filePath(QStringLiteral("page.pdf"));
        App->Printer().setOutputFormat(QPrinter::PdfFormat);
        App->Printer().setOutputFileName(Pdf);
        // Let the first paints age the CBOWLs before the page is measured.
        QTest::qWait(50);
    }

    QString Pdf;
};

TEST_F(AppPrintTest, CtrlPPrintsOnePageThatAgesTheCBowlsOnce)
{
    StartPrintingToPdf();
    // Both figures are read before the key is pressed, since printing changes them.
    const std::int64_t life = TotalCBowlLife(World());
    const std::int32_t living = World().CountLivingCBowls();
    ModalScript script;
    script.Then<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
    script.Run([this] { Press(Qt::Key_P); });
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(PdfPages(Pdf), 1);
    // One drawing of the page takes one unit of life from each living CBOWL. With 5 living, the
    // total must be exactly 5 lower; drawing the page twice would take 10.
    EXPECT_EQ(TotalCBowlLife(World()), life - living);
}

TEST_F(AppPrintTest, CancellingThePrintDialogPrintsNothing)
{
    StartPrintingToPdf();
    const std::int64_t life = TotalCBowlLife(World());
    ModalScript script;
    script.Then<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    script.Run([this] { Press(Qt::Key_P); });
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(QFile::exists(Pdf));
    // The missing file shows that no page was written, and the unchanged total shows that none was
    // even drawn.
    EXPECT_EQ(TotalCBowlLife(World()), life);
}

TEST_F(AppPrintTest, DirectPrintNeedsNoDialog)
{
    StartPrintingToPdf();
    ModalScript script(2000);
    bool asked = false;
    // A handler for QWidget takes any window that might come up. It is expected not to run, so
    // nothing is asserted about the script having finished.
    script.Then<QWidget>([&asked](QWidget*) { asked = true; });
    script.Run([this] { Frame->OnCommand(ID_FILE_PRINT_DIRECT); });
    EXPECT_FALSE(asked);
    EXPECT_EQ(PdfPages(Pdf), 1);
}

TEST_F(AppPrintTest, PreviewShowsOnePage)
{
    StartPrintingToPdf();
    ModalScript script;
    // -1 is no possible page count, so a handler that never ran fails the comparison below.
    int pages = -1;
    script.Then<QPrintPreviewDialog>([&pages](QPrintPreviewDialog* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        // The preview has no pages until it has been generated, so the count is read only once it
        // is above zero or three seconds have passed.
        EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->pageCount() > 0; }, 3000));
        pages = preview->pageCount();
        dialog->reject();
    });
    script.Run([this] { Frame->OnCommand(ID_FILE_PRINT_PREVIEW); });
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(QFile::exists(Pdf));
}

// The /p form, run in this process with the printer set to a PDF file: the file
// is opened, one page printed, and the program asked to end with success.
TEST_F(AppPrintTest, PrintFormOfTheCommandLineEndsAfterOnePage)
{
    const QString document = WriteFile(QStringLiteral("job"), "x");
    const QString pdf = Dir.filePath(QStringLiteral("job.pdf"));
    // The fixture's Start is not used, because it expects InitInstance to return true. The printer
    // is set between construction and InitInstance, since the page is printed inside that call.
    App = std::make_unique<CQUVAApp>();
    App->Printer().setOutputFormat(QPrinter::PdfFormat);
    App->Printer().setOutputFileName(pdf);
    CommandLineInfo info;
    info.ShellCommand = CommandLineInfo::FilePrint;
    info.FileName = document;
    EXPECT_FALSE(App->InitInstance(info));
    EXPECT_EQ(App->ExitCode(), 0);
    EXPECT_FALSE(App->MainFrame()->isVisible());
    EXPECT_EQ(App->Document().GetTitle(), QStringLiteral("job"));
    EXPECT_EQ(PdfPages(pdf), 1);
}

} // namespace
} // namespace pelloria::test
