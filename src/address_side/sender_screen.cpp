/*
 * Runs the sender block screen, which has seven lines. Each line has a caption, a text box, a size
 * box and a minus and plus button. A joystick changes the gap or the indents, and a hidden
 * developer frame holds the vertical values, the indents and the record number. Focusing a line
 * records it in SelectedSenderLine, which the joystick uses for single-line moves. The save button
 * writes all the boxes into the applicant record named by Label1. BuildSenderBlock joins the seven
 * texts, each preceded by its indent as spaces, into SenderBlock.
 */
#include "address_side/sender_screen.h"

#include <QStringList>
#include <algorithm>

#include "address_side/address_preview.h"
#include "address_side/applicant_list_screen.h"
#include "address_side/layout_editing.h"
#include "address_side/layout_undo.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "data/applicant_file.h"
#include "platform/colours.h"
#include "platform/control_array.h"
#include "platform/input_events.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

// The seven sender lines, each indented and joined with CR LF; rebuilt by BuildSenderBlock.
QString SenderBlock;

namespace {

// The joystick's up and down buttons keep GapBlankLines within 1 to 5.
constexpr int kGapBlankLinesLeast = 1;
constexpr int kGapBlankLinesMost = 5;

CheckButton* Button(const QString& caption, QWidget* parent, double left, double width) {
    return RedCheckButton(caption, parent, left, 60, width, 375);
}

QLabel* Caption(const char* text, QWidget* parent, double left, double top, double width) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(TwipsRect(left, top, width, 270));
    return label;
}

const QString kSizeHelp = QStringLiteral("フォントサイズを5～30の範囲で変更出来ます。↑↓キーや直接入力でも変更可能です。");
// Entry 0 is empty so that indices 1 to 4 match Command2's buttons.
const char* const kJoystickHelp[] = {
    "",
    " 全体の位置を 上 に移動します。この機能はUndoが働きません。",
    " 全体の位置を 下 に移動します。この機能はUndoが働きません。",
    " 選択した項目の座標を 左 に移動します。　+Shift で　差出人全項目を移動します。",
    " 選択した項目の座標を 右 に移動します。　+Shift で　差出人全項目を移動します。",
};

}  // namespace

Form5::Form5(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("応募者選択"));
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    CreateLines();
    CreateButtons();
    CreateDeveloperFrame();
    ConnectHandlers();
    ConnectPointerHelp();
}

void Form5::CreateLines() {
    CreateControls(Label2, this);
    CreateControls(Text2, this);
    CreateControls(Text3, this);
    // Command1 holds two buttons per line, 14 in all.
    CreateControls(Command1, this);
    const char* captions[] = {"", "郵便番号", "住所１", "住所2", "氏名", "電話番号", "携帯番号", "メルアド"};
    // Every row has the size of row 1; the start-up places rows 2 to 7 below it.
    for (int i = 1; i <= 7; ++i) {
        Label2[i]->setText(QString::fromUtf8(captions[i]));
        Label2[i]->setGeometry(TwipsRect(120, 500, 1020, 300));
        Text2[i]->setGeometry(TwipsRect(1200, 480, 4200, 330));
        Text3[i]->setGeometry(TwipsRect(5460, 480, 480, 330));
        // Button 2i-1 is line i's minus button and 2i its plus button, the odd/even rule that
        // SizeButtonClick relies on.
        Command1[2 * i - 1]->setGeometry(TwipsRect(6000, 480, 420, 330));
        Command1[2 * i]->setGeometry(TwipsRect(6450, 480, 420, 330));
        Command1[2 * i - 1]->setText(QStringLiteral("－"));
        Command1[2 * i]->setText(QStringLiteral("＋"));
    }
    // Passing index 0 starts with no line highlighted.
    PaintSelectedLine(Text2, Text3, 0, QColor(255, 255, 255));
}

// The three buttons above the lines and the joystick to their right.
void Form5::CreateButtons() {
    Check3 = Button(QStringLiteral("ハガキへ貼付"), this, 1200, 1500);
    Check2 = Button(QStringLiteral("DBに修正保存"), this, 2760, 1500);
    Check1 = Button(QStringLiteral("戻る"), this, 4320, 900);
    CreateControls(Command2, this);
    const char* arrows[] = {"", "▲", "▼", "◀", "▶"};
    // Places the arrows in a diamond: up above down, with left and right on the middle row.
    const int lefts[] = {0, 7530, 7530, 7200, 7860};
    const int tops[] = {0, 600, 1320, 960, 960};
    for (int i = 1; i <= 4; ++i) {
        Command2[i]->setText(QString::fromUtf8(arrows[i]));
        Command2[i]->setGeometry(TwipsRect(lefts[i], tops[i], 330, 330));
    }
}

// Shown only in developer mode: every line's vertical value and indent and the record number.
void Form5::CreateDeveloperFrame() {
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(TwipsRect(120, 3240, 8400, 660));
    Frame1->setVisible(false);
    Caption("縦位置", Frame1, 60, 60, 600);
    Caption("横位置", Frame1, 60, 360, 600);
    CreateControls(Text4, Frame1);
    CreateControls(Text5, Frame1);
    for (int i = 1; i <= 7; ++i) {
        // Boxes for line i sit 540 twips apart, with vertical values in the top row and indents
        // below them.
        Text4[i]->setGeometry(TwipsRect(660 + 540 * (i - 1), 40, 480, 285));
        Text5[i]->setGeometry(TwipsRect(660 + 540 * (i - 1), 340, 480, 285));
    }
    Caption("Rec=", Frame1, 4560, 60, 450);
    // Label1 holds the applicant record number that the save writes to.
    Label1 = Caption("1", Frame1, 5040, 60, 600);
}

void Form5::ConnectHandlers() {
    connect(Check1, &CheckButton::mouseDown, this, &Form5::Check1_MouseDown);
    connect(Check2, &CheckButton::mouseDown, this, &Form5::Check2_MouseDown);
    connect(Check3, &CheckButton::clicked, this, &Form5::Check3_Click);
    // Each lambda captures `i` by value, so every button reports its own index.
    for (int i = 1; i <= 14; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(MouseEvents::Of(Command2[i]), &MouseEvents::mouseDown, this,
                [this, i](int button, int shift, double x, double y) { Command2_MouseDown(i, button, shift, x, y); });
    for (int i = 1; i <= 7; ++i) {
        InputEvents::Of(Text2[i])->gotFocus = [this, i] { Text2_GotFocus(i); };
        connect(Text3[i], &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
        InputEvents* size = InputEvents::Of(Text3[i]);
        size->gotFocus = [this, i] { Text3_GotFocus(i); };
        size->keyDown = [this, i](int keyCode, int shift) { Text3_KeyDown(i, keyCode, shift); };
        size->keyPress = [this, i](int& keyAscii) { Text3_KeyPress(i, keyAscii); };
    }
}

// What the help line says while the pointer is over a control; the background clears it.
void Form5::ConnectPointerHelp() {
    auto help = [this](auto* sender, auto signal, const QString& text) {
        connect(sender, signal, this, [text] { ShowMouseHelp(text); });
    };
    help(MouseEvents::Of(this), &MouseEvents::mouseMove, QString());
    help(Check3, &CheckButton::mouseMoved,
         QStringLiteral("この画面を再読込してハガキ表面に転送します。レイアウトがくずれた場合などに有効です。"));
    help(Check2, &CheckButton::mouseMoved, QStringLiteral("表示しているデータ、フォントサイズをDBに上書保存します。"));
    help(Check1, &CheckButton::mouseMoved, QStringLiteral("この画面を閉じます。"));
    for (int i = 1; i <= 14; ++i) help(MouseEvents::Of(Command1[i]), &MouseEvents::mouseMove, kSizeHelp);
    for (int i = 1; i <= 7; ++i)
        connect(MouseEvents::Of(Text3[i]), &MouseEvents::mouseMove, this, [this, i] {
            ShowMouseHelp(Label2[i]->text() +
                          QStringLiteral(" のフォントサイズを変更出来ます。　セルが選択されている状態で　↑↓キーを使い、フォントサイズを変更してください。"));
        });
    for (int i = 1; i <= 4; ++i)
        connect(MouseEvents::Of(Command2[i]), &MouseEvents::mouseMove, this, [i] {
            const QString text = QString::fromUtf8(kJoystickHelp[i]);
            ShowMouseHelp(text);
            ShowGuidance(text, 0);
        });
}

// Records the main window's position before hiding this screen, so it can be put back there.
void Form5::Check1_MouseDown() {
    MDIForm1* main = forms().mdiForm1;
    const QPoint mainAt = main->pos();
    Check1->setEnabled(false);
    Check1->setChecked(false);
    // Toggling enabled around setChecked(false) clears the button's checked look.
    Check1->setEnabled(true);
    hide();
    setWindowState(Qt::WindowMinimized);
    // A maximized main window is left as it is, and the function ends here without clearing
    // LastJoystickButton.
    if (main->windowState() & Qt::WindowMaximized) return;
    main->setWindowState(Qt::WindowNoState);
    main->show();
    main->move(mainAt);
    LastJoystickButton = 0;
}

void Form5::Check2_MouseDown() {
    if (AskQuestion({QStringLiteral("現在表示されている応募者のデータを保存します。"), QStringLiteral("実行しますか?")}) ==
        kAnswerNo)
        return;
    Check2->setEnabled(false);
    Check2->setChecked(false);
    Check2->setEnabled(true);
    try {
        const std::int32_t n = RoundToLong(NumericValue(Label1->text().toStdString()));
        // The save is skipped when the record number is below 1.
        if (n < 1) return;  // 0 names no applicant
        OpenApplicantDb();
        // Clears the buffer first so that no field from an earlier record is written along.
        ClearApplicantRecord();
        for (int i = 1; i <= 7; ++i) {
            ApplicantBuffer.AddressLine[i] = Text2[i]->text().toStdString();
            ApplicantBuffer.FSize[i] = ToSingle(ToNumber(Text3[i]->text().toStdString()));
            ApplicantBuffer.縦位置[i] = ToSingle(ToNumber(Text4[i]->text().toStdString()));
            ApplicantBuffer.横位置[i] = ToSingle(ToNumber(Text5[i]->text().toStdString()));
        }
        // Overwrites record n in place, then closes the file and refreshes the applicant list so
        // it shows the saved data.
        WriteApplicantRecord(n);
        OpenFiles().Close(kApplicantFileNumber);
        ListApplicants();
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  DBに修正保存   "), failure);
        return;
    }
    WaitSeconds(0.1);
    Check2->setEnabled(true);
}

void Form5::Check3_Click() {
    PressEffect(Check3);
    ComposeAddressPreview();
}

void Form5::Command1_Click(int index) { SizeButtonClick(Text3, index); }

void Form5::Command2_MouseDown(int index, int, int shift, double, double) {
    // Without Shift, the joystick needs a selected line and does nothing otherwise.
    if (shift == 0 && SelectedSenderLine == 0) return;
    const int step = PressJoystick(index);
    // With any shift state other than none or Shift alone, the press only takes the undo copy and
    // recomposes the preview.
    if (shift == 0 || shift == 1) {
        if (index <= 2) {
            // Up and down change the gap: down 5 + 1 stays 5, and up 1 - 1 stays 1.
            GapBlankLines = std::clamp(GapBlankLines + step, kGapBlankLinesLeast, kGapBlankLinesMost);
        } else if (shift == 1) {
            // With Shift, left and right move all seven lines' indents and round each one.
            for (int i = 1; i <= 7; ++i) {
                StepIndent(Text5[i], step);
                RewriteWhole(Text5[i]);
            }
        } else {
            StepIndent(Text5[SelectedSenderLine], step);
        }
        if (shift == 0) {
            // Without Shift, the selected line's vertical value and indent are rounded to whole
            // numbers.
            RewriteWhole(Text4[SelectedSenderLine]);
            RewriteWhole(Text5[SelectedSenderLine]);
        }
    }
    ComposeAddressPreview();
}

void Form5::Text2_GotFocus(int index) {
    // Clicking a text box selects its line and moves the focus to its size box, where the arrow
    // keys and + and - step the size.
    Text3_GotFocus(index);
    Text3[index]->setFocus();
}

void Form5::Text3_GotFocus(int index) {
    PaintSelectedLine(Text2, Text3, index, QColor(255, 255, 255));
    // Records the line the joystick's single-line moves act on.
    SelectedSenderLine = index;
}

void Form5::Text3_Change(int index) { NormaliseSizeBox(Text3[index]); }

void Form5::Text3_KeyDown(int index, int keyCode, int) { SizeBoxKeyDown(Text3[index], keyCode); }

void Form5::Text3_KeyPress(int index, int& keyAscii) { SizeBoxKeyPress(Text3[index], keyAscii); }

void Form5::FocusSizeBox(int index) {
    Text3[index]->setFocus();
    Text3_GotFocus(index);
}

void BuildSenderBlock() {
    const Form5& form5 = *forms().form5;
    QStringList lines;
    for (int i = 1; i <= 7; ++i) {
        // Each line's indent box value becomes leading spaces before its text.
        const int indent = IndentSpaces(BoxValue(form5.Text5[i]));
        lines << QString(indent, QLatin1Char(' ')) + form5.Text2[i]->text();
    }
    SenderBlock = lines.join(QStringLiteral("\r\n"));
}

}  // namespace tavelin
