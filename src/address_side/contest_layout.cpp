// The contest screen's layout editing: selecting an addressee line, its keys, the size boxes
// and buttons, the joystick, the undo and the button that opens the sender block screen.
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "address_side/address_preview.h"
#include "address_side/contest_help.h"
#include "address_side/contest_screen.h"
#include "address_side/layout_editing.h"
#include "address_side/layout_undo.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/input_events.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// The range that TopBlankLines keeps under the up and down joystick buttons.
constexpr int kTopBlankLinesLeast = 1;
constexpr int kTopBlankLinesMost = 8;

}  // namespace

void Form1::Text2_GotFocus(int index) {
    // Focus changes during start-up must neither select a line nor take an undo copy.
    if (StartingUp) return;
    PaintSelectedLine(Text2, Text3, index, QColor(240, 240, 240));
    SelectedAddresseeLine = index;
    // The undo copy is taken on entering the line, before any edit made while it is selected.
    SaveLayoutSnapshot();
}

void Form1::Text2_KeyPress(int index, int& keyAscii) {
    // 13 is Enter. The copy is taken before recomposing, so Check5 or Ctrl+Z can go back to this
    // state.
    if (keyAscii == 13) {
        SaveLayoutSnapshot();
        ComposeAddressPreview();
    } else if (keyAscii == 27) {
        QLineEdit* line = Text2[index];
        if (line->text().isEmpty()) {
            line->setText(ClearedLineText);
        } else {
            ClearedLineText = line->text();
            line->clear();
        }
    }
}

void Form1::Command1_Click(int index) {
    try {
        ShowGuidance(QStringLiteral("フォントサイズの変更後、横位置を再調整してください。"), 12);
        SizeButtonClick(Text3, index);
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  1922   "), failure);
    }
}

void Form1::Text3_Change(int index) { NormaliseSizeBox(Text3[index]); }

void Form1::Text3_KeyDown(int index, int keyCode, int) { SizeBoxKeyDown(Text3[index], keyCode); }

void Form1::Text3_KeyPress(int index, int& keyAscii) { SizeBoxKeyPress(Text3[index], keyAscii); }

void Form1::Command12_MouseDown(int index, int, int shift, double, double) {
    // PressJoystick gives the step, and shift picks the target. Only shift 0 and 1 change a value;
    // any other shift value only recomposes.
    const int step = PressJoystick(index);
    if (shift == 0 || shift == 1) {
        if (index <= 2) {
            // The step is clamped, so from 8 a step of +1 stays at 8, and the value never drops
            // below 1.
            TopBlankLines = std::clamp(TopBlankLines + step, kTopBlankLinesLeast, kTopBlankLinesMost);
            if (shift == 1)
                for (int i = 1; i <= 7; ++i) StepBox(Text4[i], step);
        } else if (shift == 1) {
            for (int i = 1; i <= 7; ++i) StepIndent(Text5[i], step);
        } else if (SelectedAddresseeLine == 0) {
            ShowMessageBox(QStringLiteral("宛先データの中から座標を移動する項目を選択してください。"), MessageButtons::Ok,
                           MessageIcon::None);
            return;
        } else {
            StepIndent(Text5[SelectedAddresseeLine], step);
            RewriteWhole(Text5[SelectedAddresseeLine]);
        }
    }
    ComposeAddressPreview();
}

void Form1::Check5_MouseDown() {
    QStringList lines{QStringLiteral("直前のデータに戻します。"), QStringLiteral("実行しますか?")};
    // The extra warning appears only when up or down was the last joystick button pressed.
    if (LastJoystickButton == 1 || LastJoystickButton == 2)
        lines << QStringLiteral("上下移動は戻せません。ジョイスティックを使ってください。");
    if (AskQuestion(lines) == kAnswerNo) return;
    PressEffect(Check5);
    // Lets the pressed look paint before the restore and the recompose run.
    DoEvents();
    RestoreLayoutSnapshot();
    ComposeAddressPreview();
}

// Ctrl+Z undoes the layout from any box of the screen. A z without Ctrl is only typed: URLs and
// romanised names hold the letter, and typing it must not throw away the layout or the text.
void Form1::Form_KeyDown(int keyCode, int shift) {
    constexpr int kZKey = 90;
    constexpr int kCtrlOnly = 2;
    // Restores at once, without Check5's question, and does not recompose the preview.
    if (keyCode == kZKey && shift == kCtrlOnly) RestoreLayoutSnapshot();
}

void Form1::Check2_MouseDown() {
    try {
        PressEffect(Check2);
        // The main window's position, read before Form5 is shown, anchors where Form5 is placed.
        const QPoint mainAt = forms().mdiForm1->pos();
        Form5* form5 = forms().form5;
        form5->setWindowState(Qt::WindowNoState);
        form5->show();
        form5->FocusSizeBox(1);
        // A Form5 above the top edge is moved to 1500 twips right of and below the main window's
        // corner. It is then sized to 8700 by 3900 twips on every press.
        if (form5->y() < 0) form5->move(mainAt + QPoint(Px(1500), Px(1500)));
        form5->resize(Px(8700), Px(3900));
        form5->show();
        form5->raise();
        DoEvents();
        // The first sender line painted kSelectedLineColour becomes SelectedSenderLine. If no line
        // has that colour, the old value stays.
        for (int i = 1; i <= 7; ++i) {
            if (BackColor(form5->Text2[i]) != kSelectedLineColour) continue;
            SelectedSenderLine = i;
            break;
        }
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  4208   "), failure);
    }
}

void Form1::ConnectLayoutHandlers() {
    // Every focusable control forwards keys to Form_KeyDown, so Ctrl+Z works whichever box has
    // focus.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus)
            InputEvents::Of(control)->formKeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    for (int i = 1; i <= 7; ++i) {
        InputEvents* line = InputEvents::Of(Text2[i]);
        line->gotFocus = [this, i] { Text2_GotFocus(i); };
        line->keyPress = [this, i](int& keyAscii) { Text2_KeyPress(i, keyAscii); };
    }
    // Size boxes start at 0, because box 0 is the one in the developer panel.
    for (int i = 0; i <= 7; ++i) {
        connect(Text3[i], &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
        InputEvents* size = InputEvents::Of(Text3[i]);
        size->keyDown = [this, i](int keyCode, int shift) { Text3_KeyDown(i, keyCode, shift); };
        size->keyPress = [this, i](int& keyAscii) { Text3_KeyPress(i, keyAscii); };
    }
    // The button index is passed to SizeButtonClick unchanged.
    for (int i = 1; i <= 14; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    // The joystick acts on mouse down, which carries the shift state.
    for (int i = 1; i <= 4; ++i)
        connect(MouseEvents::Of(Command12[i]), &MouseEvents::mouseDown, this,
                [this, i](int button, int shift, double x, double y) { Command12_MouseDown(i, button, shift, x, y); });
    connect(Check5, &CheckButton::mouseDown, this, &Form1::Check5_MouseDown);
    connect(Check17, &CheckButton::mouseDown, this, &Form1::Check17_MouseDown);
    connect(Check2, &CheckButton::mouseDown, this, &Form1::Check2_MouseDown);
    // Connected last, once every control and caption it reads exists.
    ConnectContestPointerHelp(*this);
}

}  // namespace tavelin
