// The panels of the message side, its side menu and the printing of the message side.
#include <QPrinter>

#include "address_side/applicant_list_screen.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "message_side/applicant_panel.h"
#include "message_side/message_screen.h"
#include "message_side/saved_postcards.h"
#include "message_side/template_editor.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "platform/printer_dialog.h"
#include "platform/wait.h"

namespace tavelin {

void Form2::Label10_Click(int index) {
    if (index == 1) {
        OpenTemplateEditor();
        return;
    }
    if (index == 2) {
        ShowPanel(Frame1);
        ListSavedPostcards();
        return;
    }
    for (QGroupBox* frame : {Frame1, Frame2, Frame3}) frame->hide();
    Frame3->setGeometry(Frame1->geometry());
    const FlexGrid* applicants = forms().form6->VSFlexGrid1;
    VSFlexGrid3->Clear();
    VSFlexGrid3->SetRows(applicants->Rows());
    VSFlexGrid3->SetCols(2);
    for (int r = 1; r < applicants->Rows(); ++r) {
        QString text;
        for (int c = 1; c <= 7; ++c) text += applicants->Text(r, c) + QChar(13);
        VSFlexGrid3->SetText(r, 1, text);
    }
    TidyApplicantPanelGrid();
    Frame3->show();
}

void Form2::Check12_MouseDown(int index) {
    PressEffect(Check12[index]);
    ShowPanel(Frame2);
}

void Form2::Check15_MouseDown() {
    PressEffect(Check15);
    const std::string saved = RichTextBox1->TextRTF();
    // Every failure ends the print without a message: a Cancel in the dialog, a folder where
    // the print file cannot be written or read back, a printer error.
    try {
        const QString path = QString::fromStdString(AddBackslash(ProgramFolder()) + "Temp2.rtf");
        RichTextBox1->SaveFile(path, true);
        // Reloaded, the editor holds the same content with nothing selected, so the whole of it
        // is printed rather than a selection.
        RichTextBox1->SetTextRTF("");
        DoEvents();
        try {
            RichTextBox1->LoadFile(path, true);
        } catch (const Failure&) {
            RichTextBox1->SetTextRTF(saved);  // the message side is never left emptied
            throw;
        }
        std::unique_ptr<QPrinter> printer = ShowPrinterDialog(this);
        if (!printer) return;
        RichTextBox1->SelPrint(*printer);
    } catch (const Failure&) {
    }
}

}  // namespace tavelin
