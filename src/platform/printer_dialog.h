// The printer dialog service: shows the platform's printer dialog and hands back the printer
// the user chose. Tests substitute the dialog with a PDF printer or a Cancel, so no dialog ever
// blocks a test (the pattern of the message-box service).
#pragma once

#include <QString>
#include <deque>
#include <memory>

class QPrinter;
class QWidget;

namespace tavelin {

// Shows the printer dialog. Returns the chosen printer, set up as the user left it (paper,
// orientation), or nullptr when the user cancels.
std::unique_ptr<QPrinter> ShowPrinterDialog(QWidget* parent = nullptr);

// Test mode while an object lives: no dialog is shown; each call of ShowPrinterDialog takes the
// next queued answer, and with none queued answers Cancel.
class PrinterDialogSubstitute {
public:
    PrinterDialogSubstitute();
    ~PrinterDialogSubstitute();
    PrinterDialogSubstitute(const PrinterDialogSubstitute&) = delete;
    PrinterDialogSubstitute& operator=(const PrinterDialogSubstitute&) = delete;

    // The next dialog returns a printer that writes a PDF file at `path`.
    void QueuePdf(const QString& path) { answers_.push_back(path); }
    // The next dialog is cancelled.
    void QueueCancel() { answers_.push_back(QString()); }
    // How many times the dialog was asked for.
    int shownCount() const { return shown_; }

    std::unique_ptr<QPrinter> Answer();

private:
    std::deque<QString> answers_;
    int shown_ = 0;
};

}  // namespace tavelin
