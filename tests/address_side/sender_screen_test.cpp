// The sender block screen on the whole program: the sender block text, its joystick and line
// selection, the save into the applicant file, opening and closing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <cstring>

#include "address_side/contest_screen.h"
#include "address_side/layout_editing.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_record.h"
#include "platform/atomic_file.h"
#include "platform/colours.h"
#include "platform/failure.h"
#include "support/line_boxes.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// Back colour of the selected sender line and its size box.
const QColor kYellow(255, 255, 0);
// Back colour of every other line.
const QColor kWhite(255, 255, 255);

class SenderScreen : public ::testing::Test {
protected:
    // Message boxes shown while starting are cleared, so each test sees only its own.
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        fixture.boxes.Clear();
    }
    Form5& form5() { return *forms().form5; }
    // The applicant file's raw bytes, compared before and after a save.
    std::string Applicants() const { return ReadWholeFile(fixture.folder.path() + "/DataCabinet/応募者.dat"); }
    ProgramFixture fixture;
};

// Text5 holds each line's indent in half-width spaces, and the lines are joined with CR LF with
// none after the last. An indent of 2 puts two spaces before "123-4567". An empty line with indent
// 3 becomes three spaces, and indent 0 adds nothing.
TEST_F(SenderScreen, SenderBlockIndentsEveryLineWithHalfWidthSpaces) {
    SetTexts(form5().Text2, {"123-4567", "ABC", "", "DEF", "", "", "MAIL"});
    SetTexts(form5().Text5, {"2", "0", "3", "1", "0", "0", "4"});
    BuildSenderBlock();
    EXPECT_EQ(SenderBlock, QStringLiteral("  123-4567\r\nABC\r\n   \r\n DEF\r\n\r\n\r\n    MAIL"));
    // A line's own leading space is kept. "2.5" indents by two spaces and "3.5" by four, each half
    // going to the even neighbour. "-2" adds nothing.
    SetTexts(form5().Text2, {" ABC ", "x", "y", "", "", "", ""});
    SetTexts(form5().Text5, {"2.5", "3.5", "-2", "0", "0", "0", "0"});
    BuildSenderBlock();
    EXPECT_EQ(SenderBlock, QStringLiteral("   ABC \r\n    x\r\ny\r\n\r\n\r\n\r\n"));
}

TEST_F(SenderScreen, JoystickMovesTheGapAndTheIndents) {
    SelectedSenderLine = 0;
    LastJoystickButton = 0;
    Joystick(form5().Command2[3]);  // no line selected: nothing at all
    EXPECT_EQ(LastJoystickButton, 0);

    GapBlankLines = 1;
    SelectedSenderLine = 2;
    form5().Text4[2]->setText(QStringLiteral("25.5"));
    Joystick(form5().Command2[1]);
    EXPECT_EQ(GapBlankLines, 1);
    EXPECT_EQ(form5().Text4[2]->text(), QStringLiteral("26"));  // a half goes to the even one
    // Command2[2] leaves a gap of 5 as it is.
    GapBlankLines = 5;
    Joystick(form5().Command2[2]);
    EXPECT_EQ(GapBlankLines, 5);

    SetTexts(form5().Text5, {"5", "1.5", "3", "1", "1", "1", "2"});
    Joystick(form5().Command2[3]);
    EXPECT_EQ(form5().Text5[2]->text(), QStringLiteral("1"));
    SetTexts(form5().Text4, {"20", "21", "22", "23", "24", "25", "26"});
    // With second argument 1, all seven Text5 values rise by one: 5,1,3,1,1,1,2 becomes
    // 6,2,4,2,2,2,3.
    Joystick(form5().Command2[4], 1);
    EXPECT_EQ(Texts(form5().Text5), QStringList({"6", "2", "4", "2", "2", "2", "3"}));
    // With second argument 1, Command2[1] lowers the gap from 5 to 4 and leaves every Text4 value
    // unchanged.
    Joystick(form5().Command2[1], 1);
    EXPECT_EQ(GapBlankLines, 4);
    EXPECT_EQ(Texts(form5().Text4), QStringList({"20", "21", "22", "23", "24", "25", "26"}));
    Joystick(form5().Command2[3], 2);  // Ctrl: nothing moves
    EXPECT_EQ(Texts(form5().Text5), QStringList({"6", "2", "4", "2", "2", "2", "3"}));
    // The button is remembered even though nothing moved.
    EXPECT_EQ(LastJoystickButton, 3);
}

// Focus on a sender line selects that line, passes focus to its size box and paints both yellow,
// every other pair white.
TEST_F(SenderScreen, ASenderLineHandsItsFocusToItsSizeBox) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(form5().Text2[3], &in);
    EXPECT_EQ(SelectedSenderLine, 3);
    EXPECT_EQ(form5().focusWidget(), form5().Text3[3]);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(BackColor(form5().Text2[i]), i == 3 ? kYellow : kWhite) << i;
        EXPECT_EQ(BackColor(form5().Text3[i]), i == 3 ? kYellow : kWhite) << i;
    }
    // The size box caps 40 at 30, and Command1[5] lowers it by one to 29.
    form5().Text3[3]->setText(QStringLiteral("40"));
    EXPECT_EQ(form5().Text3[3]->text(), QStringLiteral("30"));
    form5().Command1[5]->click();
    EXPECT_EQ(form5().Text3[3]->text(), QStringLiteral("29"));
}

TEST_F(SenderScreen, SaveWritesTheLinesAndLayoutAsTheLabelledRecord) {
    const std::string sample = Applicants();
    SetTexts(form5().Text2, {"100-0001", "東京都", "", "山田", "", "", "a@example.com"});
    SetTexts(form5().Text3, {"12", "10", "10", "14", "10", "10", "8"});
    SetTexts(form5().Text5, {"3", "3", "3", "3", "3", "3", "2.5"});
    form5().Label1->setText(QStringLiteral("2"));
    // Answering No leaves the file byte for byte as it was, after the confirmation text was shown.
    fixture.boxes.QueueAnswer(kAnswerNo);
    emit form5().Check2->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(Applicants(), sample);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("現在表示されている応募者のデータを保存します。\r  \r実行しますか?\r  \r"));

    // With no No queued, the save goes ahead. Label1 "2" appends record 2 after the one sample
    // record, doubling the file and leaving record 1 untouched.
    emit form5().Check2->mouseDown(1, 0, 0, 0);
    const std::string file = Applicants();
    ASSERT_EQ(file.size(), 2u * ApplicantRecord::kSize);
    EXPECT_EQ(file.substr(0, ApplicantRecord::kSize), sample);
    const ApplicantRecord stored = DecodeApplicantRecords(file)[1];
    EXPECT_EQ(stored.AddressLine[2], "東京都");
    EXPECT_EQ(stored.AddressLine[7], "a@example.com");
    EXPECT_EQ(stored.FSize[4], 14);
    EXPECT_EQ(stored.横位置[7], 2.5f);
    // The stored record's 自分Rec is 0.
    EXPECT_EQ(stored.自分Rec, 0);

    // A zero, a non-numeric label and a number past the end are each refused, and the file stays
    // as it was.
    for (const char* refused : {"0", "Label1", "4"}) {  // 4 would leave a gap after record 2
        form5().Label1->setText(QString::fromUtf8(refused));
        emit form5().Check2->mouseDown(1, 0, 0, 0);
        EXPECT_EQ(Applicants(), file) << refused;
    }
}

TEST_F(SenderScreen, OpeningSelectsLineOneAndClosingForgetsTheJoystickUnlessMaximised) {
    MDIForm1& main = fixture.program->main();
    PaintSelectedLine(form5().Text2, form5().Text3, 4, kWhite);
    SelectedSenderLine = 4;
    emit forms().form1->Check2->mouseDown(1, 0, 0, 0);
    EXPECT_TRUE(form5().isVisible());
    EXPECT_EQ(SelectedSenderLine, 1);
    EXPECT_EQ(BackColor(form5().Text2[1]), kYellow);
    EXPECT_EQ(form5().size(), QSize(580, 260));

    // While the main window is maximised, closing keeps the last joystick button; in the normal
    // state it is reset to 0.
    main.showMaximized();
    LastJoystickButton = 2;
    emit form5().Check1->mouseDown(1, 0, 0, 0);
    EXPECT_FALSE(form5().isVisible());
    EXPECT_EQ(LastJoystickButton, 2);
    main.showNormal();
    emit form5().Check1->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(LastJoystickButton, 0);
}

// A failure thrown while the contest screen's button acts is reported in one message box, titled
// as an error, with its location text.
TEST_F(SenderScreen, AFailureWhileOpeningIsReportedAtTheButtonsOwnLocation) {
    CheckButton* button = forms().form1->Check2;  // 座標調整
    // The failure arises while the button acts: when its press effect clears its check mark.
    QObject::connect(button, &QAbstractButton::toggled, button, [](bool checked) {
        // Throws only when the check mark is cleared, the point the press effect reaches.
        if (!checked) throw Failure(kFileNotFound, "file not found");
    });
    ShowPage(forms().form1);
    ClickAt(button);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].title, QStringLiteral("エラー発生表示"));
    EXPECT_TRUE(fixture.boxes.shown()[0].text.contains(QStringLiteral("エラーの場所： Sub エラー発生 :  4208   \r")));
}

}  // namespace
}  // namespace tavelin
