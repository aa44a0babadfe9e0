// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace pelloria {

// The printing commands. A job is one page, drawn by `DrawPage` at the screen's
// coordinates in the printer's pixels, with the text at its screen size. The
// printer settings live as long as this object, as a print dialog leaves them.
class ViewPrinter {
public:
    using PageDrawer = std::function<void(QPainter&)>;

    explicit ViewPrinter(PageDrawer drawPage);
    ~ViewPrinter();

    ViewPrinter(const ViewPrinter&) = delete;
    ViewPrinter& operator=(const ViewPrinter&) = delete;

    // Made on first use, which needs a running QApplication.
    QPrinter& Printer();

    // The print dialog, then the page. False when cancelled or when printing
    // failed; `error` is set only for a failure.
    bool PrintWithDialog(QWidget* parent, QString& error);

    // The page, without a dialog, on the printer already chosen: a file set as
    // the output, else the system's default printer.
    bool PrintDirect(QString& error);

    // Chooses the printer `name` for PrintDirect; false when there is none such.
    bool SelectPrinter(const QString& name, QString& error);

    // The preview window, modal; `previewPages` 2 shows facing pages.
    void Preview(QWidget* parent, int previewPages);

    // The page setup dialog.
    void Setup(QWidget* parent);

private:
    bool PrintPage(QString& error);

    PageDrawer DrawPage;
    std::unique_ptr<QPrinter> Device;
};

} // namespace pelloria
