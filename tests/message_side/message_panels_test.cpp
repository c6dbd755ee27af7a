// The side menu and the panels of the message side, and printing the message side.
#include <gtest/gtest.h>

#include <QFile>

#include "address_side/applicant_list_screen.h"
#include "message_side/message_side_fixture.h"
#include "platform/printer_dialog.h"

namespace tavelin {
namespace {

using MessagePanels = MessageSide;

// Tests how the message side switches its panels and how it prints. The first test fills form6's
// applicant grid and checks that Label10_Click(3) shows the applicant panel in Frame1's place,
// with each non-blank row joined into one cell. The second uses PrinterDialogSubstitute to cancel
// or to print to a PDF, and checks the editor text and the print file Temp2.rtf after each press
// of Check15.
TEST_F(MessagePanels, TheApplicantPanelTakesEveryRowOfTheApplicantList) {
    FlexGrid& applicants = *forms().form6->VSFlexGrid1;
    // Rows 1 and 2 are filled across columns 1 to 7 and row 3 is left blank.
    applicants.SetRows(4);
    for (int c = 1; c <= 7; ++c) {
        applicants.SetText(1, c, QStringLiteral("a%1").arg(c));
        applicants.SetText(2, c, QStringLiteral("b%1").arg(c));
        applicants.SetText(3, c, QString());
    }
    form2().Label10_Click(3);
    EXPECT_TRUE(form2().Frame3->isVisible());
    EXPECT_FALSE(form2().Frame2->isVisible());
    EXPECT_EQ(form2().Frame3->geometry(), form2().Frame1->geometry());
    const FlexGrid& panel = *form2().VSFlexGrid3;
    ASSERT_EQ(panel.Rows(), 3);  // the blank row is left out
    EXPECT_EQ(panel.Cols(), 2);
    // The seven cells of a row are joined into one cell, each followed by CR.
    EXPECT_EQ(panel.Text(1, 1), QStringLiteral("a1\ra2\ra3\ra4\ra5\ra6\ra7\r"));
    EXPECT_EQ(panel.Text(2, 1), QStringLiteral("b1\rb2\rb3\rb4\rb5\rb6\rb7\r"));

    form2().Label10_Click(1);  // the template editor leaves the panels as they are
    EXPECT_TRUE(form2().Frame3->isVisible());
    // Check12[3] brings back the side menu and hides both panels.
    emit form2().Check12[3]->mouseDown(1, 0, 0, 0);
    EXPECT_TRUE(form2().Frame2->isVisible());
    EXPECT_FALSE(form2().Frame3->isVisible());
    EXPECT_FALSE(form2().Frame1->isVisible());
}

TEST_F(MessagePanels, PrintingKeepsTheMessageSideAndItsPrintFile) {
    PrinterDialogSubstitute dialog;
    RichTextBox& box = *form2().RichTextBox1;
    box.SetText(QStringLiteral("裏面の文\r\n二行目"));
    box.SetSelStart(1);
    box.SetSelLength(2);
    const QString printFile = QString::fromStdString(fixture.folder.path() + "/Temp2.rtf");
    const QString pdf = QString::fromStdString(fixture.folder.path() + "/out.pdf");

    // Even when cancelled, the print file is written from the editor, the editor keeps its text
    // and no PDF appears.
    dialog.QueueCancel();
    emit form2().Check15->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(box.Text(), QStringLiteral("裏面の文\r\n二行目"));
    RichTextBox reread;
    reread.LoadFile(printFile);
    EXPECT_EQ(reread.Text(), box.Text());
    EXPECT_FALSE(QFile::exists(pdf));

    box.SetText(QStringLiteral("second"));
    dialog.QueuePdf(pdf);
    emit form2().Check15->mouseDown(1, 0, 0, 0);
    EXPECT_TRUE(QFile::exists(pdf));
    reread.LoadFile(printFile);
    EXPECT_EQ(reread.Text(), QStringLiteral("second"));

    // A print file that cannot be written leaves the message side as it was.
    QFile::remove(printFile);
    // A folder at the print file's path makes the write fail, and the editor text stays unchanged
    // with no message box shown.
    QDir().mkdir(printFile);
    emit form2().Check15->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(box.Text(), QStringLiteral("second"));
    EXPECT_TRUE(fixture.boxes.shown().empty());
}

}  // namespace
}  // namespace tavelin
