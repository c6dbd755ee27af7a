// Layout editing on the whole program: the contest screen's line selection, size boxes and
// buttons, its joystick, the undo, and the postal-mark conversion.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "address_side/contest_screen.h"
#include "address_side/layout_editing.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "platform/colours.h"
#include "support/line_boxes.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// Yellow marks the selected addressee line and its size box; cyan is the background the
// postal-mark conversion leaves on some lines.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);

// Sends only a key press, with no release, straight to the box; text carries the typed character.
void Key(QWidget* box, Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(box, &press);
}

// Sends a focus-in event to the box without moving the real focus.
void Focus(QWidget* box) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(box, &in);
}

class LayoutEditing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        // Boxes from start-up are cleared, so each test counts only its own.
        fixture.boxes.Clear();
    }
    Form1& form1() { return *forms().form1; }
    Form5& form5() { return *forms().form5; }
    QString Preview() { return form1().RichTextBox1->Text(); }
    ProgramFixture fixture;
};

TEST_F(LayoutEditing, SizeBoxesAreClampedAndSteppedByButtonsAndKeys) {
    struct Typed {
        const char* text;
        const char* shown;
    };
    // A size box keeps to 5 through 30: 40 becomes 30, full-width digits become half-width, empty
    // or 1 becomes 5, trailing letters are dropped and 10.5 stays.
    for (const Typed& t : {Typed{"40", "30"}, {"１５", "15"}, {"10.5", "10.5"}, {"", "5"}, {"1", "5"}, {"12abc", "12"}}) {
        form1().Text3[2]->setText(QString::fromUtf8(t.text));
        EXPECT_EQ(form1().Text3[2]->text(), QString::fromUtf8(t.shown)) << t.text;
    }

    struct Press {
        int button;
        int line;
        const char* before;
        const char* after;
    };
    LastJoystickButton = 3;
    // Command1[2n - 1] lowers and Command1[2n] raises line n's size by one within 5 and 30; 10.5
    // steps down to the whole number 9.
    for (const Press& p : {Press{1, 1, "5", "5"}, {14, 7, "30", "30"}, {4, 2, "12", "13"}, {3, 2, "10.5", "9"}}) {
        form1().Text3[p.line]->setText(QString::fromUtf8(p.before));
        form1().Command1[p.button]->click();
        EXPECT_EQ(form1().Text3[p.line]->text(), QString::fromUtf8(p.after)) << p.button;
    }
    // A size press resets LastJoystickButton and puts a red warning in Label26.
    EXPECT_EQ(LastJoystickButton, 0);
    EXPECT_EQ(form1().Label26->text(), QStringLiteral(" フォントサイズの変更後、横位置を再調整してください。"));
    EXPECT_EQ(ForeColor(form1().Label26), QColor(255, 0, 0));

    QLineEdit* box = form1().Text3[1];
    box->setText(QStringLiteral("10"));
    // Minus and plus step the size instead of being typed, and the up and down arrows step it too,
    // within the same limits.
    Key(box, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(box->text(), QStringLiteral("9"));  // the sign is not typed
    box->setText(QStringLiteral("30"));
    Key(box, Qt::Key_Plus, QStringLiteral("+"));
    EXPECT_EQ(box->text(), QStringLiteral("30"));
    Key(box, Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("29"));
    Key(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("30"));
}

TEST_F(LayoutEditing, SelectingAnAddresseeLineColoursItAndItsSizeBox) {
    Focus(form1().Text2[3]);
    Focus(form1().Text2[2]);
    EXPECT_EQ(SelectedAddresseeLine, 2);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(BackColor(form1().Text2[i]), i == 2 ? kYellow : kWhite) << i;
        EXPECT_EQ(BackColor(form1().Text3[i]), i == 2 ? kYellow : QColor(240, 240, 240)) << i;
    }
    Focus(form1().Text3[5]);  // a size box does not select
    EXPECT_EQ(SelectedAddresseeLine, 2);

    // While StartingUp is 1 a focus selects and colours nothing.
    StartingUp = 1;
    Focus(form1().Text2[3]);
    StartingUp = 0;
    EXPECT_EQ(SelectedAddresseeLine, 2);
    EXPECT_EQ(BackColor(form1().Text2[3]), kWhite);
}

TEST_F(LayoutEditing, EscapeEmptiesALineAndPutsItsTextIntoEmptyLines) {
    SetTexts(form1().Text2, {"ABC", "", "", "", "", "", ""});
    Key(form1().Text2[1], Qt::Key_Escape);
    EXPECT_EQ(form1().Text2[1]->text(), QString());
    Key(form1().Text2[4], Qt::Key_Escape);
    Key(form1().Text2[1], Qt::Key_Escape);
    EXPECT_EQ(Texts(form1().Text2), QStringList({"ABC", "", "", "ABC", "", "", ""}));
    const QString preview = Preview();
    // Return on a line rebuilds the preview.
    Key(form1().Text2[1], Qt::Key_Return);
    EXPECT_NE(Preview(), preview);
    EXPECT_TRUE(Preview().contains(QStringLiteral("ABC")));
}

TEST_F(LayoutEditing, JoystickMovesTheBlankLinesAndTheIndents) {
    TopBlankLines = 1;
    // At one blank line button 1 keeps one, and at eight button 2 keeps eight.
    Joystick(form1().Command12[1]);
    EXPECT_EQ(TopBlankLines, 1);
    EXPECT_TRUE(Preview().startsWith(QStringLiteral("\r\n")));
    SetTexts(form1().Text4, {"11", "12", "13", "14", "15", "16", "7.5"});
    // Modifier 1 on button 1 lowers every indent in Text4 by one, 7.5 to 6.5, and leaves the blank
    // lines alone.
    Joystick(form1().Command12[1], 1);
    EXPECT_EQ(TopBlankLines, 1);
    EXPECT_EQ(Texts(form1().Text4), QStringList({"10", "11", "12", "13", "14", "15", "6.5"}));
    TopBlankLines = 8;
    Joystick(form1().Command12[2]);
    EXPECT_EQ(TopBlankLines, 8);
    EXPECT_EQ(LastJoystickButton, 2);

    Focus(form1().Text2[2]);
    struct Move {
        int button;
        const char* before;
        const char* after;
    };
    // Buttons 3 and 4 lower and raise the selected line's indent in Text5 by one: 1 stays 1, 1.5
    // and 7.5 fall to 1 and 6, 99 rises to 100 and abc rises to 1.
    for (const Move& m : {Move{3, "1", "1"}, {3, "1.5", "1"}, {4, "99", "100"}, {3, "7.5", "6"}, {4, "abc", "1"}}) {
        form1().Text5[2]->setText(QString::fromUtf8(m.before));
        Joystick(form1().Command12[m.button]);
        EXPECT_EQ(form1().Text5[2]->text(), QString::fromUtf8(m.after)) << m.before;
    }
    SetTexts(form1().Text5, {"5", "1", "3", "1", "1", "1", "2"});
    // Modifier 1 lowers every line's indent by one, but none below 1.
    Joystick(form1().Command12[3], 1);
    EXPECT_EQ(Texts(form1().Text5), QStringList({"4", "1", "2", "1", "1", "1", "1"}));
    Joystick(form1().Command12[4], 2);  // Ctrl: nothing moves
    EXPECT_EQ(Texts(form1().Text5), QStringList({"4", "1", "2", "1", "1", "1", "1"}));
    EXPECT_TRUE(fixture.boxes.shown().empty());

    // With no line selected button 4 moves nothing, asks for a line to be chosen, and still
    // records itself as the last button.
    SelectedAddresseeLine = 0;
    const QString preview = Preview();
    form1().Text2[1]->setText(QStringLiteral("changed"));
    Joystick(form1().Command12[4]);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("宛先データの中から座標を移動する項目を選択してください。"));
    EXPECT_EQ(Preview(), preview);
    EXPECT_EQ(LastJoystickButton, 4);
}

TEST_F(LayoutEditing, UndoPutsBackTheLayoutOfBothBlocks) {
    form1().Text2[1]->setText(QStringLiteral("ABC"));
    form1().Text3[1]->setText(QStringLiteral("10"));
    form5().Text5[2]->setText(QStringLiteral("3"));
    // The size button takes a copy of both forms' layout before raising the size from 10 to 11.
    form1().Command1[2]->click();
    EXPECT_EQ(form1().Text3[1]->text(), QStringLiteral("11"));
    form5().Text5[2]->setText(QStringLiteral("9"));
    fixture.boxes.QueueAnswer(kAnswerNo);
    // A no to the question keeps the changed layout.
    emit form1().Check5->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(form1().Text3[1]->text(), QStringLiteral("11"));
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("直前のデータに戻します。\r  \r実行しますか?\r  \r"));
    emit form1().Check5->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(form1().Text3[1]->text(), QStringLiteral("10"));
    EXPECT_EQ(form5().Text5[2]->text(), QStringLiteral("3"));
    RichTextBox* preview = form1().RichTextBox1;
    ASSERT_GT(preview->Find(form1().Text2[1]->text(), 1), 0);
    EXPECT_EQ(preview->SelFontSize(), 10);

    // After an up or down press the question warns that the blank lines stay.
    TopBlankLines = 5;
    Joystick(form1().Command12[2]);
    fixture.boxes.Clear();
    emit form1().Check5->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("直前のデータに戻します。\r  \r実行しますか?\r  \r上下移動は戻せません。ジョイスティックを使ってください。\r  \r"));
    // The blank line added by button 2, five to six, survives the undo, as the question warns.
    EXPECT_EQ(TopBlankLines, 6);
}

TEST_F(LayoutEditing, OnlyCtrlZUndoesAndAZIsTypedLikeAnyLetter) {
    Form1& f = form1();
    // This test uses real clicks and typed keys on the shown page rather than events sent to one
    // box.
    ShowPage(&f);
    const QString before = f.Text3[1]->text();
    ClickAt(f.Command1[2]);  // ＋ on line 1 takes the copy and raises the size
    const QString raised = f.Text3[1]->text();
    ASSERT_NE(raised, before);

    f.Text7[9]->clear();
    ClickAt(f.Text7[9]);
    TypeIntoFocus("amazon");
    // Shift+Z types a capital Z and undoes nothing, so the size stays raised.
    QTest::keyClick(Focused(), 'Z', Qt::ShiftModifier);
    EXPECT_EQ(f.Text7[9]->text(), QStringLiteral("amazonZ"));
    EXPECT_EQ(f.Text3[1]->text(), raised);

    f.Text2[3]->clear();
    ClickAt(f.Text2[3]);  // the line's focus takes a new copy, with the line empty
    TypeIntoFocus("Azabu");
    EXPECT_EQ(f.Text2[3]->text(), QStringLiteral("Azabu"));

    KeyIntoFocus(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Text2[3]->text(), QString());
    EXPECT_TRUE(fixture.boxes.shown().empty());  // no question
}

TEST_F(LayoutEditing, PostalMarkAndHonorificConversion) {
    struct Case {
        QStringList before;
        QStringList after;
        std::vector<int> cyan;
    };
    // Each case lists the seven lines before and after one Check17 press and the lines left cyan;
    // the postal mark and its prefixes leave only the number, and the last filled line ends in 様
    // except in the case where a line already has 様.
    const Case cases[] = {
        {{"〒100-0001", "", "", "", "", "", ""}, {"100-0001様", "", "", "", "", "", ""}, {}},
        {{"郵便番号100-0001", "〒番号", "", "", "", "", ""}, {"100-0001", "〒番号様", "", "", "", "", ""}, {}},
        {{"〒番号100-0001", "ABC株式会社", "プレゼント係", "", "", "", ""}, {"100-0001", "ABC株式会社", "プレゼント様", "", "", "", ""}, {}},
        {{"", "懸賞事務局 行", "", "", "", "", ""}, {"", "懸賞事務局 様", "", "", "", "", ""}, {}},
        {{"ABC株式会社 御中", "広報部 係", "", "", "", "", ""}, {"ABC株式会社 ", "広報部 様", "", "", "", "", ""}, {1}},
        {{"行係", "行き先行", "", "", "", "", ""}, {"係", "先行様", "", "", "", "", ""}, {1}},
        {{"〒1", "田中様", "行", "", "", "", ""}, {"1", "田中様", "行", "", "", "", ""}, {}},
        {{"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SetTexts(form1().Text2, c.before);
        // Every line is reset to white so that only this press's cyan shows.
        for (int i = 1; i <= 7; ++i) SetBackColor(form1().Text2[i], kWhite);
        emit form1().Check17->mouseDown(1, 0, 0, 0);
        EXPECT_EQ(Texts(form1().Text2), c.after) << c.before.join('|').toStdString();
        for (int i = 1; i <= 7; ++i) {
            const bool cyan = std::find(c.cyan.begin(), c.cyan.end(), i) != c.cyan.end();
            EXPECT_EQ(BackColor(form1().Text2[i]), cyan ? kCyan : kWhite) << i;
        }
    }
    emit form1().Check17->mouseDown(1, 0, 0, 0);  // a second press changes nothing more
    EXPECT_EQ(Texts(form1().Text2), cases[7].after);
    SetTexts(form1().Text2, {"A係", "", "", "", "", "", ""});
    emit form1().Check17->mouseDown(1, 0, 0, 0);
    // Two presses on A係 give A様, not a doubled honorific.
    emit form1().Check17->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(form1().Text2[1]->text(), QStringLiteral("A様"));
}

}  // namespace
}  // namespace tavelin
