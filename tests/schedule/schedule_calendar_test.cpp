// The schedule's month calendar: the 42 days of a month, its limits, the marks and colours, the
// day press with its frame and list colours, and the year and month navigation.
#include <gtest/gtest.h>

#include <QDate>
#include <QImage>

#include "address_side/contest_screen.h"
#include "platform/colours.h"
#include "platform/date_text.h"
#include "platform/twips.h"
#include "schedule/schedule_calendar.h"
#include "support/schedule_page.h"
#include "support/shown_whole.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// Fixture helpers that fill the calendar for a given year and month, read back the shown date
// range and day-cell text, and compute where the day frames should sit in twips.
class ScheduleCalendar : public SchedulePage {
protected:
    FlexGrid& calendar() { return *form8().VSFlexGrid2; }
    // Show passes the boxes' own text to FillCalendarMonth rather than the arguments, so the fill
    // sees exactly what the boxes hold, including invalid input such as "abc" or an empty month.
    void Show(const char* year, const char* month) {
        form8().Text1[0]->setText(QString::fromLatin1(year));
        form8().Text1[1]->setText(QString::fromLatin1(month));
        FillCalendarMonth(form8().Text1[0]->text(), form8().Text1[1]->text());
    }
    // CalendarCellDate is indexed 1 to 42, so this joins the first and last shown dates, for
    // example "2023/01/01-2023/02/11".
    QString Shown() const { return CalendarCellDate[1] + QLatin1Char('-') + CalendarCellDate[42]; }
    QString DayText(int k, int line = 0) {
        return calendar().Text(CalendarCellPos[k][1] + line, CalendarCellPos[k][2]);
    }
    // Sums the widths of the columns left of the cell and the heights of the rows above it to get
    // the cell's corner in twips. It then widens a 750 by 800 box by outside on every side; a
    // negative value shrinks it instead.
    QRect FrameOn(int k, double outside) {
        double left = 0, top = 0;
        const int row = CalendarCellPos[k][1], col = CalendarCellPos[k][2];
        for (int c = 0; c < col; ++c) left += calendar().ColWidth(c);
        for (int r = 0; r < row; ++r) top += calendar().RowHeight(r);
        return TwipsRect(left - outside, top - outside, 750 + 2 * outside, 800 + 2 * outside)
            .translated(calendar().ClientOrigin());
    }
};

// Each case checks that the first cell is the Sunday on or before the 1st and the last cell is 41
// days later: 2023/01/01 plus 41 days is 2023/02/11.
TEST_F(ScheduleCalendar, MonthsStartOnTheSundayOnOrBeforeTheFirst) {
    const struct {
        const char *year, *month, *first, *last;
    } cases[] = {
        {"2023", "1", "2023/01/01", "2023/02/11"},   // the 1st is a Sunday
        {"2022", "1", "2021/12/26", "2022/02/05"},   // the 1st is a Saturday
        {"2015", "2", "2015/02/01", "2015/03/14"},   // 28 days from a Sunday
        {"2011", "1", "2010/12/26", "2011/02/05"},
        {"2035", "12", "2035/11/25", "2036/01/05"},
        {"2035", "5", "2035/04/29", "2035/06/09"},
    };
    for (const auto& c : cases) {
        Show(c.year, c.month);
        EXPECT_EQ(Shown(), QString::fromLatin1(c.first) + QLatin1Char('-') + QString::fromLatin1(c.last)) << c.year << c.month;
    }
    // February 2015 starts on a Sunday and has 28 days, so cell 28 is the 28th and cell 29 is 1
    // March. Days of the month are drawn at size 13 in bold; the others are drawn at size 9, not
    // bold.
    Show("2015", "2");
    EXPECT_EQ(DayText(29), QStringLiteral("1"));
    EXPECT_EQ(calendar().CellFontSize(CalendarCellPos[28][1], CalendarCellPos[28][2]), 13);
    EXPECT_TRUE(calendar().CellFontBold(CalendarCellPos[28][1], CalendarCellPos[28][2]));
    EXPECT_EQ(calendar().CellFontSize(CalendarCellPos[29][1], CalendarCellPos[29][2]), 9);
    EXPECT_FALSE(calendar().CellFontBold(CalendarCellPos[29][1], CalendarCellPos[29][2]));
}

// A year before 2011 or after 2035, a non-numeric year, month 13 and an empty month must each
// leave the previous month's range in place.
TEST_F(ScheduleCalendar, MonthsOutside2011To2035AndNonNumbersChangeNothing) {
    Show("2020", "5");
    const QString before = Shown();
    for (const auto& [year, month] : std::vector<std::pair<const char*, const char*>>{
             {"2010", "12"}, {"2036", "1"}, {"abc", "1"}, {"2020", "13"}, {"2020", ""}}) {
        Show(year, month);
        EXPECT_EQ(Shown(), before) << year << "/" << month;
    }
}

TEST_F(ScheduleCalendar, DaysShowTheirMarksAndHolidaysInRed) {
    // A square appears on the day given by an entry's third date, even when it is written unpadded
    // as "2024/5/3". A star appears on each day of the fourth date; an empty fourth date adds
    // none.
    WriteEntries({Entry("a", "", "2024/05/03", "2024/05/03"), Entry("b", "", "2024/5/3", ""),
                  Entry("c", "", "2024/05/03", "2024/05/04")});
    // With the 1st in cell 4, cell k holds day k minus 3, so 3 May is cell 6.
    Show("2024", "5");  // 2024/05/01 is a Wednesday: day cell 4
    const int k3 = 6;   // 3 May, Constitution Day, a Friday
    EXPECT_EQ(CalendarCellDate[k3], QStringLiteral("2024/05/03"));
    EXPECT_EQ(DayText(k3, 1), QStringLiteral("■■■"));
    EXPECT_EQ(DayText(k3, 2), QStringLiteral("★"));
    EXPECT_EQ(DayText(k3 + 1, 2), QStringLiteral("★"));
    EXPECT_EQ(DayText(k3 + 1, 1), QString());
    EXPECT_EQ(DayText(5, 1), QString());
    const auto numberColour = [&](int k) { return calendar().CellForeColor(CalendarCellPos[k][1], CalendarCellPos[k][2]); };
    EXPECT_EQ(numberColour(k3), QColor(255, 0, 0));
    EXPECT_EQ(numberColour(k3 + 1), QColor(255, 0, 0));  // 4 May, a holiday on a Saturday
    EXPECT_EQ(calendar().CellBackColor(CalendarCellPos[k3 + 1][1], 13), QColor(199, 214, 243));
    EXPECT_EQ(numberColour(8), QColor(255, 0, 0));       // a Sunday
    EXPECT_EQ(numberColour(10), QColor(0, 0, 0));        // 7 May, a plain Tuesday
    // The square line is drawn in blue and the star line in magenta.
    EXPECT_EQ(calendar().CellForeColor(CalendarCellPos[k3][1] + 1, CalendarCellPos[k3][2]), QColor(0, 0, 255));
    EXPECT_EQ(calendar().CellForeColor(CalendarCellPos[k3][1] + 2, CalendarCellPos[k3][2]), QColor(255, 0, 255));

    // Cell 1 here is 26 December 2010, a Sunday, yet it stays black at size 9: days outside the
    // month get no red and no large number.
    Show("2011", "1");  // 26 to 31 December 2010: small, black, no marks
    EXPECT_EQ(numberColour(1), QColor(0, 0, 0));
    EXPECT_EQ(calendar().CellFontSize(CalendarCellPos[1][1], CalendarCellPos[1][2]), 9);
}

TEST_F(ScheduleCalendar, APressSelectsTheDayBelowOrRightOfItAndColoursTheList) {
    WriteEntries({Entry("a", "2024/05/01", "2024/05/08", "2024/05/01"), Entry("b", "2024/04/30", "2024/05/01", "")});
    Show("2024", "5");
    const struct {
        int row, col, k;
    } presses[] = {
        {1, 1, 1},    // "SUN" in the header
        {3, 6, 4},    // the gap left of Wednesday of week 1
        {7, 14, 15},  // the right margin of week 2: Sunday of week 3
    };
    for (const auto& p : presses) {
        Mouse(calendar(), "press", Inside(calendar(), p.row, p.col));
        EXPECT_EQ(form8().Shape1->geometry(), FrameOn(p.k, 40)) << p.row << "," << p.col;
        EXPECT_TRUE(form8().Shape1->isVisible());
    }
    // Worked example: cell 1 starts at 90,380 twips, and widening it by 40 on every side gives
    // 50,340 with a size of 830 by 880.
    EXPECT_EQ(FrameOn(1, 40), TwipsRect(50, 340, 830, 880).translated(calendar().ClientOrigin()));
    // After pressing 1 May, list cells holding that date turn yellow in column 2 and cyan in
    // columns 3 and 4. Cells with other dates stay white.
    Mouse(calendar(), "press", Inside(calendar(), 3, 6));  // 2024/05/01
    EXPECT_EQ(list().CellBackColor(1, 2), QColor(255, 255, 0));
    EXPECT_EQ(list().CellBackColor(1, 4), QColor(0, 255, 255));
    EXPECT_EQ(list().CellBackColor(2, 3), QColor(0, 255, 255));
    EXPECT_EQ(list().CellBackColor(1, 3), QColor(255, 255, 255));
    const QRect before = form8().Shape1->geometry();
    // A press with no day cell below or to its right, and a right-button press, must both leave
    // the selection frame where it was.
    Mouse(calendar(), "press", Inside(calendar(), 23, 14));  // the right margin of week 6: no day
    Mouse(calendar(), "press", Inside(calendar(), 3, 6), Qt::RightButton);
    EXPECT_EQ(form8().Shape1->geometry(), before);
    // Pressing a day that no entry mentions sets the list colours back to white.
    Mouse(calendar(), "press", Inside(calendar(), 7, 5));  // 2024/05/07: nothing in the list
    EXPECT_EQ(list().CellBackColor(1, 2), QColor(255, 255, 255));
    EXPECT_EQ(list().CellBackColor(2, 3), QColor(255, 255, 255));
}

TEST_F(ScheduleCalendar, StartUpFramesTodayAndNavigationStaysWithin2011To2035) {
    const int today = [] {
        for (int k = 1; k <= 42; ++k)
            if (CalendarCellDate[k] == DateText(QDate::currentDate())) return k;
        return 0;
    }();
    ASSERT_GT(today, 0);
    // At start-up, Shape2 sits 20 twips inside today's cell while Shape1 sits 40 twips outside it.
    EXPECT_EQ(form8().Shape2->geometry(), FrameOn(today, -20));
    EXPECT_EQ(form8().Shape1->geometry(), FrameOn(today, 40));

    Show("2035", "12");
    // At December 2035 the month arrow wraps to 1 and keeps the year, and the year arrow cannot go
    // past 2035. At January 2011 the other arrow wraps to 12 in the same year.
    form8().Image5_Click(1);
    EXPECT_EQ(form8().Text1[0]->text() + "/" + form8().Text1[1]->text(), QStringLiteral("2035/1"));
    form8().Image4_Click(1);
    EXPECT_EQ(form8().Text1[0]->text(), QStringLiteral("2035"));
    Show("2011", "1");
    form8().Image5_Click(0);
    EXPECT_EQ(form8().Text1[0]->text() + "/" + form8().Text1[1]->text(), QStringLiteral("2011/12"));
    EXPECT_EQ(CalendarCellDate[1], QStringLiteral("2011/11/27"));
    EXPECT_EQ(form8().Image5[0]->pixmap().toImage(), form8().Image9[0]->pixmap().toImage());
    // The selection stays on the same cell index, not the same date, after the month changes.
    EXPECT_EQ(form8().Shape1->geometry(), FrameOn(today, 40));  // the same day cell k

    Show("2020", "5");
    // Index 0 jumps to the current year and keeps month 5; index 1 then jumps to the current
    // month.
    form8().Command2_Click(0);
    const QDate now = QDate::currentDate();
    EXPECT_EQ(form8().Text1[0]->text() + "/" + form8().Text1[1]->text(), QStringLiteral("%1/5").arg(now.year()));
    form8().Command2_Click(1);
    EXPECT_EQ(form8().Text1[1]->text(), QString::number(now.month()));
    EXPECT_EQ(BackColor(form8().Command2[1]), QColor(192, 192, 192));
}

// The today frame lies inside today's day cell without covering any part of its number: the
// number drawn with and without the frame is the same.
TEST_F(ScheduleCalendar, TheTodayFrameLeavesTodaysNumberWhole) {
    int today = 0;
    for (int k = 1; k <= 42; ++k)
        if (CalendarCellDate[k] == DateText(QDate::currentDate())) today = k;
    ASSERT_GT(today, 0);
    const int row = CalendarCellPos[today][1], col = CalendarCellPos[today][2];
    const QRect number = calendar().CellRect(row, col).translated(calendar().ClientOrigin());
    const QRgb background = calendar().CellBackColor(row, col).rgb();
    form8().Shape1->hide();
    form8().Shape2->hide();
    // Both grabs cover only the number's cell rect, with Shape1 hidden in both, so any pixel that
    // changes between them comes from Shape2.
    const QImage bare = calendar().grab(number).toImage();
    form8().Shape2->show();
    const QImage framed = calendar().grab(number).toImage();
    int ink = 0, covered = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            // Pixels that match the cell background are skipped, so only the drawn number counts.
            // Requiring more than 20 such pixels keeps an empty grab from passing.
            if (bare.pixel(x, y) == background) continue;
            ++ink;
            if (framed.pixel(x, y) != bare.pixel(x, y)) ++covered;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(covered, 0) << "of " << ink;
}

// The year and month boxes show every year and month the arrows step through whole at the
// replacement for their serif font: a box too narrow scrolled 2026 to "026" and 12 to "l2".
TEST_F(ScheduleCalendar, TheArrowsStepThroughYearsAndMonthsThatShowWhole) {
    // The main window is shown and settled so the boxes have real geometry and fonts before their
    // text is measured.
    fixture.program->main().show();
    Settle();
    Show("2011", "1");
    // The text is checked before each step, so all 25 years from 2011 to 2035 are seen. The last
    // click at 2035 keeps the year at 2035.
    for (int year = 2011; year <= 2035; ++year) {
        EXPECT_TRUE(ShowsWholeText(*form8().Text1[0])) << form8().Text1[0]->text().toStdString();
        ClickAt(form8().Image4[1]);
    }
    // Twelve clicks cover months 1 to 12; the last one wraps back to 1.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_TRUE(ShowsWholeText(*form8().Text1[1])) << form8().Text1[1]->text().toStdString();
        ClickAt(form8().Image5[1]);
    }
    EXPECT_EQ(form8().Text1[0]->text() + "/" + form8().Text1[1]->text(), QStringLiteral("2035/1"));
}

TEST_F(ScheduleCalendar, AContestSaveRefreshesTheListAndTheMarksOfTheShownMonth) {
    ASSERT_EQ(list().Rows(), 2);  // the first-run sample
    Show("2024", "5");
    Form1& form1 = *forms().form1;
    form1.Text7[2]->setText(QStringLiteral("2024/05/01"));
    form1.Text7[3]->setText(QStringLiteral("2024/05/03"));
    form1.Text7[4]->setText(QStringLiteral("2024/05/03"));
    // Queues a yes answer for the message box that the save raises.
    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerYes);
    emit form1.Check6[1]->mouseDown(1, 0, 0, 0);
    // The save adds one list row and redraws the shown month. Its dates put one square and one
    // star on 3 May, which is cell 6.
    ASSERT_EQ(list().Rows(), 3);
    EXPECT_EQ(list().Text(2, 3), QStringLiteral("2024/05/03"));
    EXPECT_EQ(form8().Text1[0]->text() + "/" + form8().Text1[1]->text(), QStringLiteral("2024/5"));
    EXPECT_EQ(DayText(6, 1), QStringLiteral("■"));
    EXPECT_EQ(DayText(6, 2), QStringLiteral("★"));
}

}  // namespace
}  // namespace tavelin
