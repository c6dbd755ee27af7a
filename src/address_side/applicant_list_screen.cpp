/*
 * Shows the applicant file as an editable grid on its own page and runs the page's menu over it. A
 * press on the grid stores the pressed row in the hidden Label1 and highlights that row. A right
 * press also opens the menu frame beside the pointer. Each menu button goes through
 * Command4_Click, which checks the remembered row and the record number in column 29, then runs
 * the transfer, save or delete action and reports any Failure through ShowErrorReport. Command7
 * switches the grid between the seven visible line columns and every column with numbered headers.
 */
#include "address_side/applicant_list_screen.h"

#include <QResizeEvent>
#include <vector>

#include "address_side/address_preview.h"
#include "address_side/contest_screen.h"
#include "address_side/list_screens.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "app/main_window.h"
#include "data/applicant_file.h"
#include "message_side/message_screen.h"
#include "platform/colours.h"
#include "platform/control_array.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/text_fit.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightCyan(0, 255, 255);
const QColor kOfferedForDelete(255, 192, 255);
const QColor kButtonRed(165, 34, 50);
// Grid columns run 0 to 30. Column 0 holds row numbers, so colouring and header handling start at
// column 1.
constexpr int kLastCol = 30;
constexpr int kFirstHiddenCol = 8;
// A row read from the applicant file holds its record number here. A typed new row holds nothing,
// which reads as 0.
constexpr int kRecordCol = 29;
const QString kErrorLocation = QStringLiteral("Sub エラー発生 :  応募者一覧  ");

Form6& Screen() { return *forms().form6; }

double CellValue(const FlexGrid& grid, int row, int col) { return NumericValue(grid.Text(row, col).toStdString()); }

// The remembered row: the row of the last press on the grid, 0 when none ("Label1").
int RememberedRow() { return RoundToLong(NumericValue(Screen().Label1->text().toStdString())); }

// Column 0 is left out, so the row numbers keep their own colour.
void PaintRow(FlexGrid& grid, int row, const QColor& colour) { grid.SetCellBackColor(row, 1, row, kLastCol, colour); }

// Every row white, then `row` in `colour`.
void MarkRow(FlexGrid& grid, int row, const QColor& colour) {
    // Row 0 is the header and is never repainted.
    grid.SetCellBackColor(1, 1, grid.Rows() - 1, kLastCol, kWhite);
    PaintRow(grid, row, colour);
}

CheckButton* RedButton(const QString& caption, QWidget* parent, double left, double top) {
    auto* button = new CheckButton(caption, parent);
    button->setGeometry(TwipsRect(left, top, 1095, 465));
    SetBackColor(button, kButtonRed);
    SetForeColor(button, kWhite);
    return button;
}

// Row `row` of the grid on the sender block screen and the contest screen.
void ShowRowAsSender(const FlexGrid& grid, int row) {
    Form5& form5 = *forms().form5;
    // Column 29 becomes the current applicant number, shown both on the contest screen and on the
    // sender block screen.
    CurrentApplicantNumber = RoundToLong(CellValue(grid, row, kRecordCol));
    forms().form1->Text7[11]->setText(QString::number(CurrentApplicantNumber));
    form5.Label1->setText(QString::number(CurrentApplicantNumber));
    for (int i = 1; i <= 7; ++i) form5.Text2[i]->setText(grid.Text(row, i));
    for (int i = 1; i <= 7; ++i) form5.Text3[i]->setText(grid.Text(row, 5 + 3 * i));
    forms().form1->Text8->setText(form5.Text2[4]->text());
    for (int i = 1; i <= 7; ++i) form5.Text4[i]->setText(grid.Text(row, 6 + 3 * i));
    for (int i = 1; i <= 7; ++i) form5.Text5[i]->setText(grid.Text(row, 7 + 3 * i));
}

// The message-side editor holds the sender block alone, blue, in the size of sender line 1.
void PutSenderBlockInEditor() {
    // SenderBlock must already be rebuilt by BuildSenderBlock, which TransferApplicantToSender
    // calls first.
    RichTextBox& editor = *forms().form2->RichTextBox1;
    editor.SetText(SenderBlock);
    editor.SetSelStart(0);
    editor.SetSelLength(int(editor.Text().size()));
    editor.SetSelColor(QColor(0, 0, 0));
    editor.SetSelBold(false);
    editor.SetSelStart(0);
    editor.SetSelLength(int(editor.Text().size()));
    editor.SetSelFontSize(NumericValue(forms().form5->Text3[1]->text().toStdString()));
    editor.SetSelColor(QColor(0, 0, 255));
}

}  // namespace

Form6::Form6(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    resize(Px(14340), Px(8145));
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setGeometry(TwipsRect(240, 660, 13725, 6495));
    Check1 = RedButton(QStringLiteral("メニュー表示"), this, 7710, 60);
    Check3 = RedButton(QStringLiteral("戻る"), this, 8910, 60);
    // The replacement font runs wider than the one the buttons were laid out for.
    WidenInRow(Check1, ButtonWidthForText(*Check1), {Check3});
    Command7 = new QPushButton(QStringLiteral("HideFalse"), this);
    Command7->setGeometry(TwipsRect(10200, 180, 1275, 315));
    SetBackColor(Command7, QColor(255, 255, 0));
    Command7->setVisible(false);
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setGeometry(TwipsRect(11640, 180, 975, 255));
    Label1->setVisible(false);
    Frame11 = new QFrame(this);
    Frame11->setFrameShape(QFrame::Box);
    Frame11->setAutoFillBackground(true);  // the menu lies over the grid
    Frame11->setGeometry(TwipsRect(7530, 720, 1455, 2115));
    Frame11->setVisible(false);
    CreateControls(Command4, Frame11);
    // Entry 0 is empty so that each caption's index matches its Command4 index.
    const char* captions[] = {"", "転送する", "保存する", "削除する", "メニューを消す", "戻る"};
    for (int i = 1; i <= 5; ++i) {
        Command4[i]->setText(QString::fromUtf8(captions[i]));
        // The five buttons stack 315 twips apart, starting 300 twips into the frame.
        Command4[i]->setGeometry(TwipsRect(60, 300 + 315 * (i - 1), 1335, 315));
        SetBackColor(Command4[i], QColor(192, 255, 192));
    }
    ConnectHandlers();
    ConnectHelpTexts();
}

void Form6::ConnectHandlers() {
    connect(Check1, &CheckButton::mouseDown, this, &Form6::Check1_MouseDown);
    connect(Check3, &CheckButton::mouseDown, this, &Form6::Check3_MouseDown);
    connect(VSFlexGrid1, &FlexGrid::mouseDown, this, &Form6::VSFlexGrid1_MouseDown);
    connect(VSFlexGrid1, &FlexGrid::afterEdit, this, &Form6::VSFlexGrid1_AfterEdit);
    connect(Command7, &QPushButton::clicked, this, &Form6::Command7_Click);
    // Capturing i by value gives each button its own index.
    for (int i = 1; i <= 5; ++i) connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
}

void Form6::ConnectHelpTexts() {
    connect(Check3, &CheckButton::mouseMoved, this, HelpLine("この画面を閉じます。"));
    connect(Check1, &CheckButton::mouseMoved, this, HelpLine("転送/保存/削除などの操作メニューを表示します。"));
    connect(VSFlexGrid1, &FlexGrid::mouseMove, this, HelpLine("右クリックでメニューリストを表示します。"));
    const char* texts[] = {"",
                           "選択したデータを懸賞情報画面の応募者に転送します。",
                           "選択したデータを保存します。",
                           "選択したデータを削除します。",
                           "このメニューを消します。",
                           "懸賞情報画面に戻ります。"};
    for (int i = 1; i <= 5; ++i) connect(MouseEvents::Of(Command4[i]), &MouseEvents::mouseMove, this, HelpLine(texts[i]));
    // Moving over the bare page clears the help line.
    connect(MouseEvents::Of(this), &MouseEvents::mouseMove, this, HelpLine(""));
}

void Form6::Check1_MouseDown() {
    PressEffect(Check1);
    // Each press toggles the menu.
    Frame11->setVisible(Frame11->isHidden());
}

void Form6::Check3_MouseDown() {
    PressEffect(Check3);
    HidePage(this);
    ShowPage(forms().form1);
}

void Form6::BackToContestScreen() {
    WaitSeconds(0.2);
    HidePage(this);
    ShowPage(forms().form1);
}

void Form6::VSFlexGrid1_MouseDown(int button, int shift, double, double y) {
    FlexGrid& grid = *VSFlexGrid1;
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // A press outside any cell changes nothing, not even the remembered row.
    if (row < 0 || col < 0 || grid.Row() < 0 || grid.Col() < 0) return;
    // The row is stored even for the header row 0, which later reads as no selection.
    Label1->setText(QString::number(row));
    if (row < 1 || col < 1) return;
    if (button == 1) {
        MarkRow(grid, row, kLightCyan);
    } else if (button == 2 && shift == 0) {
        MarkRow(grid, row, kLightCyan);
        Frame11->setVisible(true);
        // Only the vertical position follows the pointer. The menu is raised 700 twips above it
        // and keeps its left edge.
        Frame11->move(Frame11->x(), Px(y - 700));
    }
}

void Form6::Command4_Click(int index) {
    // Presses that arrive while an action is still under way are ignored.
    if (menuRunning_) return;
    const int row = RememberedRow();
    // With no row remembered, items 1 to 3 only show a message, while 4 and 5 still hide the menu
    // or go back.
    if (row < 1) {
        if (index <= 3)
            ShowMessageBox(QStringLiteral("データを選択して下さい。 "), MessageButtons::Ok, MessageIcon::None);
        else if (index == 4)
            Frame11->hide();
        else
            BackToContestScreen();
        return;
    }
    // Transfer and delete need a row that came from the file. Save is allowed on a typed new row.
    if ((index == 1 || index == 3) && CellValue(*VSFlexGrid1, row, kRecordCol) == 0) {
        ShowMessageBox(QStringLiteral("無効なデータを選択しています。     "), MessageButtons::Ok, MessageIcon::None);
        return;
    }
    menuRunning_ = true;
    try {
        RunMenuAction(index, row);
        WaitSeconds(0.2);
        // The menu is hidden only after a successful action. After a failure it stays open.
        Frame11->hide();
    } catch (const Failure& failure) {
        ShowErrorReport(kErrorLocation, failure);
    }
    // The flag is cleared on both paths, so a failure cannot lock the menu.
    menuRunning_ = false;
}

void Form6::RunMenuAction(int index, int row) {
    switch (index) {
    case 1:
        TransferApplicantToSender();
        ComposeAddressPreview();
        break;
    case 2:
        SaveApplicantGrid();
        // The grid has just been listed again from the file, and the remembered row number is
        // blinked as it now stands.
        BlinkRow(row);
        break;
    case 3:
        // The delete acts on the grid's current cell row, not on the remembered row.
        DeleteApplicantRow();
        break;
    case 4:
        Frame11->hide();
        break;
    case 5:
        BackToContestScreen();
        break;
    }
}

// Row `row` flashes light cyan three times and keeps the colour it had.
void Form6::BlinkRow(int row) {
    FlexGrid& grid = *VSFlexGrid1;
    // The colour of column 1 is taken as the row's colour and is restored across the whole row.
    const QColor noted = grid.CellBackColor(row, 1);
    for (int i = 0; i < 3; ++i) {
        PaintRow(grid, row, kLightCyan);
        WaitSeconds(0.2);
        PaintRow(grid, row, noted);
        WaitSeconds(0.2);
    }
}

void Form6::VSFlexGrid1_AfterEdit(int row, int col) {
    FlexGrid& grid = *VSFlexGrid1;
    const std::string text = grid.Text(row, col).toStdString();
    // Columns 1, 5 and 6 become upper case and half width. Column 7 is only made half width.
    if (col == 1 || col == 5 || col == 6)
        grid.SetText(row, col, QString::fromStdString(ToUpperNarrow(text)));
    else if (col == 7)
        grid.SetText(row, col, QString::fromStdString(ToNarrow(text)));
}

void Form6::Command7_Click() {
    FlexGrid& grid = *VSFlexGrid1;
    // Whether column 8 is hidden decides the direction of the switch.
    const bool showAll = grid.ColHidden(kFirstHiddenCol);
    for (int col = 1; col <= kLastCol; ++col) {
        const QString header = grid.Text(0, col);
        if (showAll) {
            grid.SetColHidden(col, false);
            // Headers gain a two-digit column prefix, for example column 8 becomes "08" plus its
            // name. Hiding strips those two characters again.
            grid.SetText(0, col, QStringLiteral("%1").arg(col, 2, 10, QLatin1Char('0')) + header);
        } else {
            grid.SetText(0, col, header.mid(2));
            grid.SetColHidden(col, col >= kFirstHiddenCol);
        }
    }
    grid.AutoSizeCols(1, kLastCol, 50);
}

void Form6::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitGridToForm(*this, *VSFlexGrid1, 300, 700);
}

void TransferApplicantToSender() {
    FlexGrid& grid = *Screen().VSFlexGrid1;
    const int row = RememberedRow();
    if (row < 1) return;
    // The row's colour is noted so that both a No and a completed transfer give it back.
    const QColor noted = grid.CellBackColor(row, 1);
    PaintRow(grid, row, kLightCyan);
    if (AskQuestion({QStringLiteral("選択された応募者を葉書差出人に転送します。"), QStringLiteral("実行しますか?")}) == kAnswerNo) {
        PaintRow(grid, row, noted);
        return;
    }
    ShowRowAsSender(grid, row);
    BuildSenderBlock();
    PaintRow(grid, row, noted);
    // The page switch happens before the editor is filled, after the sender screen and block are
    // set.
    HidePage(&Screen());
    ShowPage(forms().form1);
    PutSenderBlockInEditor();
}

void DeleteApplicantRow() {
    FlexGrid& grid = *Screen().VSFlexGrid1;
    const int row = grid.Row(), col = grid.Col();
    if (row < 1 || col < 1) return;
    // Rows without a record number of at least 1 are ignored without a message.
    if (CellValue(grid, row, kRecordCol) < 1) return;
    MarkRow(grid, row, kOfferedForDelete);
    if (AskQuestion({QStringLiteral("現在選択されているデータを削除します。"), QStringLiteral("実行しますか?")}) == kAnswerNo) {
        // On No, every row goes back to white, the offered row included.
        grid.SetCellBackColor(1, 1, grid.Rows() - 1, kLastCol, kWhite);
        return;
    }
    // Columns 1 to 30 are copied so the row can be restored if the save fails.
    std::vector<QString> kept;
    for (int c = 1; c <= kLastCol; ++c) kept.push_back(grid.Text(row, c));
    // The seven lines are cleared one cell at a time, each flashing briefly.
    for (int c = 1; c <= 7; ++c) {
        grid.SetCellBackColor(row, c, row, c, kLightCyan);
        grid.SetText(row, c, QString());
        WaitSeconds(0.1);
        grid.SetCellBackColor(row, c, row, c, kWhite);
    }
    // With its lines empty, the row is dropped when the grid is saved, and the remaining records
    // are renumbered from 1.
    grid.SetTextRange(row, 8, row, kLastCol, QString());
    try {
        SaveApplicantGrid();
    } catch (const Failure&) {
        // The applicant file still holds the applicant: so does its row.
        for (int c = 1; c <= kLastCol; ++c) grid.SetText(row, c, kept[std::size_t(c - 1)]);
        throw;
    }
}

// ---- The contest screen's button that opens the list.

void Form1::Check4_MouseDown() {
    PressEffect(Check4);
    // The sender block screen is minimised and hidden before the applicant list page is shown.
    forms().form5->setWindowState(forms().form5->windowState() | Qt::WindowMinimized);
    HidePage(forms().form5);
    ShowPage(forms().form6);
}

}  // namespace tavelin
