/*
 * Routes printer-dialog requests either to the real QPrintDialog or, while a
 * PrinterDialogSubstitute exists, to its queue. The most recently constructed substitute becomes
 * active through a file-level pointer. Its destructor clears that pointer only if no later
 * substitute has replaced it.
 */
#include "platform/printer_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tavelin {

namespace {
PrinterDialogSubstitute* activeSubstitute = nullptr;
}  // namespace

PrinterDialogSubstitute::PrinterDialogSubstitute() { activeSubstitute = this; }

PrinterDialogSubstitute::~PrinterDialogSubstitute() {
    if (activeSubstitute == this) activeSubstitute = nullptr;
}

std::unique_ptr<QPrinter> PrinterDialogSubstitute::Answer() {
    ++shown_;
    // shown_ counts every request, answered or not. An empty queue or an empty queued path means
    // Cancel.
    if (answers_.empty()) return nullptr;
    const QString path = answers_.front();
    answers_.pop_front();
    if (path.isEmpty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

std::unique_ptr<QPrinter> ShowPrinterDialog(QWidget* parent) {
    if (activeSubstitute) return activeSubstitute->Answer();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    // The dialog offers neither printing a selection nor a page range.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
}

}  // namespace tavelin
