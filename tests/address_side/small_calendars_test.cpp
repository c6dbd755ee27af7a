// The three small calendars of the contest screen: drawing, month steps, picking a day,
// opening and dragging the panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "address_side/contest_screen.h"
#include "address_side/small_calendars.h"
#include "app/main_window.h"
#include "app/forms.h"
#include "platform/colours.h"
#include "platform/twips.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

class SmallCalendars : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixture.Start()); }
    Form1& form1() { return *forms().form1; }
    // Sets calendar k's month label, as "YYYY/MM", redraws it and returns its grid.
    FlexGrid* Draw(int k, const char* month) {
        form1().Label9[k]->setText(QString::fromUtf8(month));
        DrawMonthCalendar(k);
        return form1().VSFlexGrid1[k];
    }
    ProgramFixture fixture;
};

// Row 0 holds the weekday headers with Sunday in column 0. Day 1 of 2012/01 sits in row 1, column
// 0, and each week takes the next row.
TEST_F(SmallCalendars, DaysStandInTheirWeekdaysWithSundayAndHolidayColours) {
    FlexGrid* grid = Draw(1, "2012/01");  // the 1st is a Sunday
    EXPECT_EQ(grid->Text(0, 0), QStringLiteral("日"));
    EXPECT_EQ(grid->Text(1, 0), QStringLiteral("1"));
    struct Mark {
        int row, col;
        QColor fore, back;
    };
    const QColor red(255, 0, 0), white(255, 255, 255), cyan(192, 255, 255), black(0, 0, 0);
    // Holidays are red on cyan, other Sundays red on white, and ordinary days black on white.
    const Mark marks[] = {
        {1, 0, red, cyan},     // 元日
        {1, 1, red, cyan},     // 振替休日
        {2, 1, red, cyan},     // 成人の日, the 9th
        {2, 0, red, white},    // Sunday the 8th
        {5, 0, red, white},    // Sunday the 29th
        {1, 2, black, white},  // an ordinary Tuesday
    };
    for (const Mark& m : marks) {
        EXPECT_EQ(grid->CellForeColor(m.row, m.col).rgb(), m.fore.rgb()) << m.row << "," << m.col;
        EXPECT_EQ(grid->CellBackColor(m.row, m.col).rgb(), m.back.rgb()) << m.row << "," << m.col;
    }
    // January 2012 ends on Tuesday the 31st in row 5, so row 6 stays empty.
    EXPECT_TRUE(grid->Text(6, 0).isEmpty());

    // 2024/02/01 is a Thursday (column 4), so the 29th, 28 days later, falls in row 5, column 4,
    // with Friday empty.
    grid = Draw(2, "2024/02");
    EXPECT_EQ(grid->Text(5, 4), QStringLiteral("29"));  // Thursday the 29th, the last day
    EXPECT_TRUE(grid->Text(5, 5).isEmpty());
    grid = Draw(2, "2010/12");  // outside the holiday table: plain colours, Sundays included
    EXPECT_EQ(grid->Text(1, 3), QStringLiteral("1"));
    // Outside the holiday table, Sunday the 5th is not red and has no back colour set.
    EXPECT_NE(grid->CellForeColor(2, 0), QColor(255, 0, 0));  // Sunday the 5th
    EXPECT_FALSE(grid->CellBackColor(2, 0).isValid());
}

// Command4[3] steps calendar 2 back from 2020/01 to 2019/12. Command4[2] steps calendar 1 forward
// from 2019/12 to 2020/01 and leaves calendar 2 alone.
TEST_F(SmallCalendars, MonthButtonsStepOnlyTheirCalendar) {
    Draw(2, "2020/01");
    Draw(1, "2019/12");
    form1().Command4[3]->click();
    EXPECT_EQ(form1().Label9[2]->text(), QStringLiteral("2019/12"));
    form1().Command4[2]->click();
    EXPECT_EQ(form1().Label9[1]->text(), QStringLiteral("2020/01"));
    EXPECT_EQ(form1().Label9[2]->text(), QStringLiteral("2019/12"));
}

TEST_F(SmallCalendars, PickingADayWritesTheDateAndGivesTheFieldItsColourBack) {
    FlexGrid* grid = Draw(3, "2019/12");  // the 1st is a Sunday: day 5 in row 1, column 4
    const QColor before = BackColor(form1().Text7[4]);
    grid->SetRow(1);
    grid->SetCol(4);
    // The picked day is written as yyyy/MM/dd with a zero-padded day, and the field keeps its back
    // colour.
    form1().VSFlexGrid1_Click(3);
    EXPECT_EQ(form1().Text7[4]->text(), QStringLiteral("2019/12/05"));
    EXPECT_EQ(BackColor(form1().Text7[4]), before);
    // Row 6, column 6 is empty for December 2019, whose 31st is a Tuesday in row 5, so the date
    // stays as it was.
    grid->SetRow(6);
    grid->SetCol(6);
    form1().VSFlexGrid1_Click(3);
    EXPECT_EQ(form1().Text7[4]->text(), QStringLiteral("2019/12/05"));
}

// Text7_Click(1) leaves the panel hidden and Text7_Click(3) shows it.
TEST_F(SmallCalendars, OnlyTheDateFieldsOpenThePanelAndItFollowsALeftDrag) {
    form1().Text7_Click(1);
    EXPECT_TRUE(form1().MyFrame->isHidden());
    form1().Text7_Click(3);
    EXPECT_FALSE(form1().MyFrame->isHidden());
    const QPoint start = form1().MyFrame->pos();
    form1().MyFrame_MouseDown(2, 900, 900);  // another button stores nothing
    // A left press at 300,300 and a move to 450,600 move the panel by 150,300, converted with Px.
    form1().MyFrame_MouseDown(1, 300, 300);
    form1().MyFrame_MouseMove(1, 450, 600);
    EXPECT_EQ(form1().MyFrame->pos(), start + QPoint(Px(150), Px(300)));
    EXPECT_EQ(forms().mdiForm1->Label1->text(), QStringLiteral("このカレンダーはマウスドラッグで場所を移動することが出来ます。"));
    // Hovering calendar 2 replaces the drag sentence with the picking hint.
    emit form1().VSFlexGrid1[2]->mouseMove(0, 0, 0, 0);
    EXPECT_TRUE(forms().mdiForm1->Label1->text().startsWith(QStringLiteral(" 日付クリックで応募締切日のデータが転送されます。")));
}

// The same behaviour is checked with real mouse events, at a point on Shape2 outside any calendar.
TEST_F(SmallCalendars, ThePanelsSurfaceShowsItsDragSentenceHoveredOrDragged) {
    const QString sentence = QStringLiteral("このカレンダーはマウスドラッグで場所を移動することが出来ます。");
    QLabel* help = forms().mdiForm1->Label1;
    QFrame* panel = form1().MyFrame;
    ClickAt(form1().Text7[3]);  // 応募締切日 opens the panel
    ASSERT_TRUE(panel->isVisible());
    const QPoint empty(Px(1500), Px(200));  // above the first calendar, inside the border
    ASSERT_TRUE(form1().Shape2->geometry().contains(empty));

    help->setText(QStringLiteral("old"));
    MoveAt(panel, empty);
    EXPECT_EQ(help->text(), sentence);

    help->setText(QStringLiteral("old"));
    const WindowPoint start = AtWindow(panel, empty);
    const QPoint before = panel->pos();
    // A left press and a move of 30,15 pixels move the panel by exactly 30,15 and show the drag
    // sentence.
    QTest::mousePress(start.window, Qt::LeftButton, {}, start.at);
    QTest::mouseMove(start.window, start.at + QPoint(30, 15));
    EXPECT_EQ(help->text(), sentence);
    EXPECT_EQ(panel->pos(), before + QPoint(30, 15));
    QTest::mouseRelease(start.window, Qt::LeftButton, {}, start.at + QPoint(30, 15));
}

}  // namespace
}  // namespace tavelin
