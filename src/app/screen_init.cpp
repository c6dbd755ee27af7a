/*
 * Sets up the screens at start-up and brings back what was current at the last run.
 * InitializeForms runs its steps in a fixed order and reports progress between them with
 * ShowStartupProgress. The main steps are: place the contest-screen controls; lay out the message
 * palette; load templates; read the settings through 設定int_読込; load the entry record named by
 * CurrentEntryNumber; list saved postcards; load font lists; place the sender block screen. The
 * entry record load depends on the settings read just before it.
 */
#include "app/screen_init.h"

#include "address_side/address_rows.h"
#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "app/startup.h"
#include "app/applicant_transfer.h"
#include "app/entry_transfer.h"
#include "app/settings_transfer.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "platform/colours.h"
#include "platform/numbers.h"
#include "message_side/comment_templates.h"
#include "message_side/font_list.h"
#include "message_side/message_screen.h"
#include "message_side/saved_postcards.h"
#include "platform/paths.h"
#include "platform/twips.h"

namespace tavelin {

// Slot 0 is unused, and buttons 1 to 9 take slots 1 to 9.
const std::array<QColor, 10> MessagePaletteColours = {
    QColor(),           QColor(0, 0, 1),     QColor(0, 0, 255),    QColor(91, 155, 213), QColor(255, 0, 0),
    QColor(165, 165, 165), QColor(255, 192, 0), QColor(112, 173, 71), QColor(255, 255, 0), QColor(112, 48, 160),
};

namespace {

void PlaceJoystick(Form1* form1) {
    // Slot 0 is unused. Positions are in twips: button 1 sits at the top middle (450, 120), button
    // 2 below it (450, 480), button 3 on the left (120, 360) and button 4 on the right (810, 360).
    const int tops[] = {0, 120, 480, 360, 360};
    const int lefts[] = {0, 450, 450, 120, 810};
    for (int i = 1; i <= 4; ++i) form1->Command12[i]->move(Px(lefts[i]), Px(tops[i]));
}

void PlaceSiteLinks(Form1* form1) {
    const int offsets[] = {0, 1620, 3600, 5640};
    const QPoint picture = form1->Image5->pos();
    // The three site labels sit 150 twips below the picture's top, offset 1620, 3600 and 5640
    // twips from its left edge.
    for (int i = 1; i <= 3; ++i) form1->Label24[i]->move(picture.x() + Px(offsets[i]), picture.y() + Px(150));
}

// Steps 6 and 7: the palette buttons in three rows of three, each with its marker frame.
void LayOutMessagePalette(Form2* form2) {
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            // Buttons are numbered row by row. For example, r = 2 and c = 3 give button 6 at top
            // 420 and left 1120.
            const int i = 3 * (r - 1) + c;
            const int top = 120 + 300 * (r - 1);
            const int left = 120 + 500 * (c - 1);
            SetBackColor(form2->Command7[i], MessagePaletteColours[i]);
            form2->Command7[i]->setGeometry(TwipsRect(left, top, 435, 225));
            // Each frame starts 25 twips above and to the left of its button and is larger than
            // the button, so it surrounds it.
            form2->Shape5[i]->setGeometry(TwipsRect(left - 25, top - 25, 500, 315));
            form2->Shape5[i]->setStyleSheet(QStringLiteral("border: 1px solid rgb(0,128,128); background: transparent;"));
            form2->Shape5[i]->hide();
        }
        // The splash advances after the first row and once more at the end.
        if (r == 1) StepSplash();
    }
    // Only button 1's frame starts visible.
    form2->Shape5[1]->show();
    StepSplash();
}

// The current applicant, when the applicant grid has a row for it with its record number.
void LoadCurrentApplicantFromGrid() {
    const FlexGrid* grid = forms().form6->VSFlexGrid1;
    // CurrentApplicantNumber is used directly as a grid row. If the row is out of range or its
    // column 0 is empty, nothing is loaded.
    if (CurrentApplicantNumber < 0 || CurrentApplicantNumber >= grid->Rows()) return;
    const QString number = grid->Text(CurrentApplicantNumber, 0);
    if (number.isEmpty()) return;
    // Column 0 holds the record number as text, which is converted to a number and rounded before
    // the load.
    LoadApplicantIntoForm5(RoundToLong(NumericValue(number.toStdString())));
}

// Step 21: the sender block screen with line 1 selected, beside the main window.
void PlaceSenderScreen(Form5* form5) {
    for (int i = 1; i <= 7; ++i) {
        const QColor colour = i == 1 ? QColor(255, 255, 0) : QColor(240, 240, 240);
        SetBackColor(form5->Text2[i], colour);
        SetBackColor(form5->Text3[i], colour);
    }
    SelectedSenderLine = 1;
    const QRect main = forms().mdiForm1->geometry();
    // The screen is placed relative to the main window's top-left corner, at a fixed size.
    form5->setGeometry(main.left() + Px(200), main.top() + Px(3500), Px(8200), Px(4000));
}

}  // namespace

void InitializeForms() {
    Forms& f = forms();
    ShowStartupProgress(QStringLiteral("アプリの初期設定を実施中です。"));
    // The first menu page starts as the current one, with its label highlighted.
    CurrentMenuIndex = 1;
    f.mdiForm1->HighlightMenu(1);
    PlaceJoystick(f.form1);
    PlaceSiteLinks(f.form1);
    LayoutForm1Rows();
    LayoutForm5Rows();
    HidePage(f.form2);
    LayOutMessagePalette(f.form2);
    ShowStartupProgress(QStringLiteral("方向キーの座標を設定しています。"));
    EmptyDirectionKeyStep();
    HidePage(f.form5);
    ShowStartupProgress(QStringLiteral("応募者選択画面を設定しています。"));
    ShowStartupProgress(QStringLiteral("コメントテンプレートを読み込んでいます。"));
    ReloadTemplates();
    f.form5->Label1->setText(QString::number(CurrentApplicantNumber));
    HidePage(f.form6);
    LoadCurrentApplicantFromGrid();
    ShowStartupProgress(QStringLiteral("前回終了時にアクセスしたデータを読み込んでいます。"));
    設定int_読込();
    for (int i = 1; i <= 7; ++i) {
        SetBackColor(f.form1->Text2[i], QColor(255, 255, 255));
        SetBackColor(f.form1->Text3[i], QColor(255, 255, 255));
    }
    // CurrentEntryNumber comes from the settings read above. A value of 0 or below loads no
    // record.
    if (CurrentEntryNumber > 0) LoadEntryRecord(CurrentEntryNumber);
    // The postcard folder is created before its files are listed.
    MakeFolders(PostcardFolder());
    ShowStartupProgress(QStringLiteral("応募葉書一覧を読み込んでいます。"));
    ListSavedPostcards();
    f.form2->RichTextBox1->resize(Px(5385), Px(7539));
    ShowStartupProgress(QStringLiteral("ユーザーが設定したフォントを読み込んでいます。"));
    LoadFontLists();
    PlaceSenderScreen(f.form5);
}

}  // namespace tavelin
