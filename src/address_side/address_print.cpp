// 印刷表面: the address preview printed through the printer dialog.
#include <QPrinter>

#include "address_side/contest_screen.h"
#include "app/shared_services.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "platform/printer_dialog.h"
#include "platform/wait.h"

namespace tavelin {

void Form1::Check14_MouseDown() {
    PressEffect(Check14);
    // Every failure from here on ends the print without a message: a Cancel in the dialog, a
    // folder where the print file cannot be written, a printer error.
    try {
        const QString path = QString::fromStdString(AddBackslash(ProgramFolder()) + "Temp1.rtf");
        RichTextBox1->SaveFile(path, true);
        // Reloaded, the preview holds the same content with nothing selected, so the whole of
        // it is printed rather than a selection left over from composing.
        RichTextBox1->SetTextRTF("");
        DoEvents();
        RichTextBox1->LoadFile(path, true);
        std::unique_ptr<QPrinter> printer = ShowPrinterDialog(this);
        if (!printer) return;
        RichTextBox1->SelPrint(*printer);
    } catch (const Failure&) {
    }
}

}  // namespace tavelin
