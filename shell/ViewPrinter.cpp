// SPDX-License-Identifier: MIT
#include "shell/ViewPrinter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace pelloria {

namespace {

// The scene's text keeps the size it has on screen, in the device's pixels, so
// it matches the lines and pictures drawn at screen coordinates.
void PreparePainter(QPainter& painter)
{
    QFont font = QApplication::font();
    // A size in points would grow with the device's resolution: 9 points are 12 pixels at 96 dpi
    // but 75 at 600 dpi. QFontInfo gives the pixel size in use even when the font was set in
    // points.
    font.setPixelSize(QFontInfo(QApplication::font()).pixelSize());
    painter.setFont(font);
}

} // namespace

// The drawer is kept for each later page and preview, so whatever it captures must outlive this
// object.
ViewPrinter::ViewPrinter(PageDrawer drawPage) : DrawPage(std::move(drawPage)) {}

// Defined here because the header only declares QPrinter, and unique_ptr needs the complete type
// to delete it.
ViewPrinter::~ViewPrinter() = default;

QPrinter& ViewPrinter::Printer()
{
    if (!Device) {
        Device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *Device;
}

bool ViewPrinter::PrintWithDialog(QWidget* parent, QString& error)
{
    auto* dialog = new QPrintDialog(&Printer(), parent);
    dialog->setObjectName(QStringLiteral("PrintDialog"));
    // The job is always the first page only.
    dialog->setMinMax(1, 1);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    // exec runs an event loop in which the parent may be destroyed and the dialog with it. The
    // guard then turns null, and `dialog` must be neither read nor deleted.
    const QPointer<QPrintDialog> guard(dialog);
    const int result = dialog->exec();
    if (!guard) {
        return false;
    }
    delete dialog;
    if (result != QDialog::Accepted) {
        return false;
    }
    return PrintPage(error);
}

bool ViewPrinter::PrintDirect(QString& error)
{
    if (Printer().outputFileName().isEmpty()) {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull()) {
            error = QCoreApplication::translate("ViewPrinter", "印刷できるプリンタがありません。");
            return false;
        }
        Printer().setPrinterName(printer.printerName());
    }
    return PrintPage(error);
}

bool ViewPrinter::SelectPrinter(const QString& name, QString& error)
{
    // The name is checked before the device is touched, so a refused name leaves the earlier
    // settings as they were.
    if (QPrinterInfo::printerInfo(name).isNull()) {
        error = QCoreApplication::translate("ViewPrinter", "プリンタ %1 がありません。").arg(name);
        return false;
    }
    Printer().setOutputFileName({});
    Printer().setPrinterName(name);
    return true;
}

void ViewPrinter::Preview(QWidget* parent, int previewPages)
{
    auto* dialog = new QPrintPreviewDialog(&Printer(), parent);
    dialog->setObjectName(QStringLiteral("PrintPreviewDialog"));
    // The dialog creates this widget itself and has no accessor for it, so it is found by type.
    if (auto* widget = dialog->findChild<QPrintPreviewWidget*>()) {
        widget->setViewMode(previewPages == 2 ? QPrintPreviewWidget::FacingPagesView
                                              : QPrintPreviewWidget::SinglePageView);
    }
    // The signal comes again whenever the preview needs its page anew, for instance after a change
    // of orientation, so the drawer may run several times for one preview.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [this](QPrinter* printer) {
                         QPainter painter(printer);
                         PreparePainter(painter);
                         DrawPage(painter);
                     });
    const QPointer<QPrintPreviewDialog> guard(dialog);
    dialog->exec();
    // When the parent took the dialog along, this deletes null, which does nothing.
    delete guard.data();
}

// The dialog's result is not needed: accepted settings are already in the shared printer.
void ViewPrinter::Setup(QWidget* parent)
{
    auto* dialog = new QPageSetupDialog(&Printer(), parent);
    const QPointer<QPageSetupDialog> guard(dialog);
    dialog->exec();
    delete guard.data();
}

bool ViewPrinter::PrintPage(QString& error)
{
    QPainter painter;
    // Fails when the device cannot be opened, such as an output file that cannot be written;
    // nothing is drawn then.
    if (!painter.begin(&Printer())) {
        error = QCoreApplication::translate("ViewPrinter", "印刷を開始できません。");
        return false;
    }
    PreparePainter(painter);
    DrawPage(painter);
    // Called explicitly because the destructor would discard the result, and a failure to finish
    // the job would go unreported.
    if (!painter.end()) {
        error = QCoreApplication::translate("ViewPrinter", "印刷できませんでした。");
        return false;
    }
    return true;
}

} // namespace pelloria
