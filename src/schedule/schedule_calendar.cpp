/*
 * Draws a month calendar into the schedule page's grid as 42 day cells: six weeks of seven, in the
 * odd columns 1 to 13, each cell three rows tall (the day number, one "■" per deadline, one "★"
 * per announcement). InitScheduleCalendar must run first, because it fills CalendarCellPos, which
 * every drawing and framing step reads. FillCalendarMonth draws 42 days from the Sunday on or
 * before the month's first day and records each cell's date in CalendarCellDate. A press turns the
 * grid row and column back into a day cell, frames that cell and colours the matching dates in the
 * schedule list.
 */
#include "schedule/schedule_calendar.h"

#include <QDate>
#include <algorithm>

#include "app/forms.h"
#include "data/holiday_table.h"
#include "platform/colours.h"
#include "platform/date_text.h"
#include "platform/twips.h"
#include "platform/wait.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"

namespace tavelin {

// Index 0 of both tables, and inner index 0 of CalendarCellPos, are unused, so day cells are
// numbered 1 to 42.
std::array<std::array<std::int16_t, 3>, 43> CalendarCellPos{};
std::array<QString, 43> CalendarCellDate{};

namespace {

constexpr int kDayCells = 42;
constexpr int kRows = 29;
constexpr int kCols = 15;
// No month outside kFirstDay to kLastDay is drawn, and holiday marks are looked up only for dates
// inside that range, including the spill-over days shown around a month.
const QDate kFirstDay(2011, 1, 1);
const QDate kLastDay(2035, 12, 31);

// Row heights: margin, weekday header, six weeks of gap, number, "■" and "★", two unused
// rows and the bottom margin. The replacement font draws the day numbers higher in their row
// than the one the calendar was laid out for, so that the today frame covered their tops: the
// number row is 40 twips taller and the two mark rows each give up 20.
double RowHeightOf(int row) {
    // Example: rows 3, 7 and so on, where (row - 2) % 4 is 1, are the 340-twip number rows that
    // CalendarCellPos points at; rows 4 and 5 are 230-twip mark rows and row 2 is a 40-twip gap;
    // rows 26 and 27 are zero, for a total of 5420 twips.
    if (row == 0 || row == 28) return 40;
    if (row == 1) return 300;
    if (row >= 26) return 0;
    switch ((row - 2) % 4) {
    case 0: return 40;
    case 1: return 340;
    default: return 230;
    }
}

double ColWidthOf(int col) {
    // Day columns are the odd ones at 750 twips, with 70-twip gap columns between them: 90 + 7 ×
    // 750 + 6 × 70 + 20 = 5780 twips.
    if (col == 0) return 90;
    if (col == 14) return 20;
    return col % 2 ? 750 : 70;
}

QColor WeekdayColour(int col) {
    if (col == 1) return QColor(255, 201, 199);
    if (col == 13) return QColor(199, 214, 243);
    return QColor(236, 236, 236);
}

// The day cell (1 to 42 when it is one) that a press at grid row `row` and column `column` selects.
int DayCellAt(int row, int column) { return 7 * ((row - 2) / 4) + column / 2 + 1; }

// Presses below the six weeks give numbers of 43 and up, which this rejects; for example, row 9 at
// column 5 gives 7 × 1 + 2 + 1 = 10, whose number cell is row 7, column 5.
bool IsDayCell(int k) { return k >= 1 && k <= kDayCells; }

struct TwipsBox {
    double left = 0, top = 0, width = 0, height = 0;
};

TwipsBox DayCellBox(const FlexGrid& grid, int k) {
    // The box spans the number row and both mark rows below it, in twips summed from the grid's
    // current sizes.
    const int row = CalendarCellPos[k][1], col = CalendarCellPos[k][2];
    TwipsBox box;
    for (int c = 0; c < col; ++c) box.left += grid.ColWidth(c);
    for (int r = 0; r < row; ++r) box.top += grid.RowHeight(r);
    box.width = grid.ColWidth(col);
    box.height = grid.RowHeight(row) + grid.RowHeight(row + 1) + grid.RowHeight(row + 2);
    return box;
}

// The selection frame lies 40 twips outside the day cell, the today frame 20 twips inside.
void PlaceSelectionFrame(Form8& form8, int k) {
    const TwipsBox box = DayCellBox(*form8.VSFlexGrid2, k);
    form8.VSFlexGrid2->PlaceChild(form8.Shape1, box.left - 40, box.top - 40, box.width + 80, box.height + 80);
    form8.Shape1->show();
}

void PlaceTodayFrame(Form8& form8, int k) {
    const TwipsBox box = DayCellBox(*form8.VSFlexGrid2, k);
    form8.VSFlexGrid2->PlaceChild(form8.Shape2, box.left + 20, box.top + 20, box.width - 40, box.height - 40);
    form8.Shape2->show();
}

bool InTables(const QDate& date) { return date >= kFirstDay && date <= kLastDay; }

void DrawDay(FlexGrid& grid, int k, const QDate& date, const QDate& first) {
    const int row = CalendarCellPos[k][1], col = CalendarCellPos[k][2];
    const bool shownMonth = date.year() == first.year() && date.month() == first.month();
    // Days outside the shown month are smaller and not bold; for example, a deadline count of 3
    // writes "■■■".
    grid.SetCellFontSize(row, col, row, col, shownMonth ? 13 : 9);
    grid.SetCellFontBold(row, col, row, col, shownMonth);
    grid.SetText(row, col, QString::number(date.day()));
    const bool marked = InTables(date) && !HolidayTable.Cell(date.year(), date.month(), date.day()).empty();
    grid.SetCellForeColor(row, col, row, col, marked ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // Mark rows are written only for counts above zero, so they rely on FillCalendarMonth having
    // emptied them first.
    if (const int n = DeadlineCountTable.At(date); n > 0) {
        grid.SetText(row + 1, col, QString(n, QChar(0x25A0)));
        grid.SetCellForeColor(row + 1, col, row + 1, col, QColor(0, 0, 255));
    }
    if (const int m = AnnouncementCountTable.At(date); m > 0) {
        grid.SetText(row + 2, col, QString(m, QChar(0x2605)));
        grid.SetCellForeColor(row + 2, col, row + 2, col, QColor(255, 0, 255));
    }
}

// Colours the list's dates equal to `day`: entry date yellow, deadline and announcement light
// cyan; every other data cell white.
void MarkListDates(FlexGrid& list, const QString& day) {
    // With fewer than two rows there is no data row to colour.
    if (list.Rows() < 2) return;
    list.SetCellBackColor(1, 1, list.Rows() - 1, list.Cols() - 1, QColor(255, 255, 255));
    // The colours are indexed by column minus 2, and only columns 2 to 4 are compared with the
    // day.
    const QColor colours[] = {QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 255)};
    for (int row = 1; row < list.Rows(); ++row)
        for (int col = 2; col <= 4; ++col)
            if (list.TextIs(row, col, day)) list.SetCellBackColor(row, col, row, col, colours[col - 2]);
}

}  // namespace

void BuildCalendarGrid() {
    FlexGrid& grid = *forms().form8->VSFlexGrid2;
    grid.Clear();
    grid.SetRows(kRows);
    grid.SetCols(kCols);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    double height = 0, width = 0;
    for (int row = 0; row < kRows; ++row) {
        grid.SetRowHeight(row, RowHeightOf(row));
        height += RowHeightOf(row);
    }
    for (int col = 0; col < kCols; ++col) {
        grid.SetColWidth(col, ColWidthOf(col));
        width += ColWidthOf(col);
    }
    grid.SetCellFontName(1, 1, 1, 14, QStringLiteral("Times Roman"));
    grid.SetCellFontSize(1, 1, 1, 14, 10);
    grid.SetCellFontBold(1, 1, 1, 14, true);
    grid.SetCellAlignment(1, 1, 1, 14, FlexAlign::CenterCenter);
    const char* const weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int day = 0; day < 7; ++day) grid.SetText(1, 1 + 2 * day, QString::fromLatin1(weekdays[day]));
    // Each week's two mark rows, 4 + 4w and 5 + 4w, get size 8 across columns 1 to 14.
    for (int week = 0; week < 6; ++week) grid.SetCellFontSize(4 + 4 * week, 1, 5 + 4 * week, 14, 8);
    for (int col = 1; col <= 13; col += 2) {
        grid.SetCellBackColor(1, col, 1, col, WeekdayColour(col));
        // The weekday colour covers the header cell and all three rows of each day cell in that
        // column, leaving gap rows and gap columns plain.
        for (int week = 0; week < 6; ++week) grid.SetCellBackColor(3 + 4 * week, col, 5 + 4 * week, col, WeekdayColour(col));
    }
    // With the sums 5780 and 5420, the grid is sized to the pixels of 5830 by 5870 twips.
    grid.resize(Px(width + 50), Px(height + 450));
    grid.SetFocusRect(FlexFocusRect::None);
    grid.SetHighLight(FlexHighLight::Never);
}

void FillCalendarMonth(const QString& year, const QString& month) {
    const auto first = ParseDateText(year + QLatin1Char('/') + month + QStringLiteral("/1"));
    // An unparsable month, or one outside the range, returns before anything is hidden or cleared,
    // so the calendar stays as it was.
    if (!first || *first < kFirstDay || *first > kLastDay) return;
    Form8& form8 = *forms().form8;
    FlexGrid& grid = *form8.VSFlexGrid2;
    // Both frames are hidden during the redraw; the today frame returns only if today is among the
    // 42 days, while the selection frame is shown again at its old place.
    form8.Shape1->hide();
    form8.Shape2->hide();
    // Qt numbers Monday 1 to Sunday 7, so % 7 makes Sunday 0; a month starting on a Wednesday (3)
    // starts its grid three days earlier.
    const QDate sunday = first->addDays(-(first->dayOfWeek() % 7));
    grid.SetCellAlignment(0, 0, grid.Rows() - 1, grid.Cols() - 1, FlexAlign::CenterCenter);
    for (int k = 1; k <= kDayCells; ++k) {
        const int row = CalendarCellPos[k][1], col = CalendarCellPos[k][2];
        // All three rows of every day cell are emptied, because DrawDay writes mark rows only
        // where a count is positive.
        grid.SetTextRange(row, col, row + 2, col, QString());
    }
    const QDate today = QDate::currentDate();
    for (int k = 1; k <= kDayCells; ++k) {
        const QDate date = sunday.addDays(k - 1);
        DrawDay(grid, k, date, *first);
        CalendarCellDate[k] = DateText(date);
        if (date == today) PlaceTodayFrame(form8, k);
    }
    grid.show();
    form8.Shape1->show();
}

void FrameSelectedDay(int row, int column) {
    const int k = DayCellAt(row, column);
    if (IsDayCell(k)) PlaceSelectionFrame(*forms().form8, k);
}

void InitScheduleCalendar() {
    for (int k = 1; k <= kDayCells; ++k) {
        // Day cell k lies in week (k - 1) / 7 and weekday (k - 1) % 7; k = 10 gives row 7, column
        // 5.
        CalendarCellPos[k][1] = static_cast<std::int16_t>(3 + 4 * ((k - 1) / 7));
        CalendarCellPos[k][2] = static_cast<std::int16_t>(1 + 2 * ((k - 1) % 7));
    }
    Form8& form8 = *forms().form8;
    const QDate today = QDate::currentDate();
    // The year and month boxes are set to today before the fill, which reads them.
    form8.Text1[0]->setText(QString::number(today.year()));
    form8.Text1[1]->setText(QString::number(today.month()));
    BuildCalendarGrid();
    FillShownCalendarMonth();
    // The selection frame starts on today's cell, found by comparing against the date texts the
    // fill just recorded.
    for (int k = 1; k <= kDayCells; ++k)
        if (CalendarCellDate[k] == DateText(today)) PlaceSelectionFrame(form8, k);
}

void FillShownCalendarMonth() {
    const Form8& form8 = *forms().form8;
    FillCalendarMonth(form8.Text1[0]->text(), form8.Text1[1]->text());
}

void Form8::VSFlexGrid2_MouseDown(int button, int, double, double) {
    const int row = VSFlexGrid2->MouseRow(), col = VSFlexGrid2->MouseCol();
    // Only button 1 is handled, and only at a grid row from 1 and a non-negative column.
    if (button != 1 || row < 1 || col < 0) return;
    const int k = DayCellAt(row, col);
    if (!IsDayCell(k)) return;
    FrameSelectedDay(row, col);
    MarkListDates(*VSFlexGrid1, FormatAsDate(CalendarCellDate[k]));
}

// The pressed look, one step of year and month, the redraw, then the normal look again.
void Form8::StepCalendar(QLabel* button, int index, int yearStep, int monthStep) {
    // The pressed picture is painted through DoEvents before the redraw, and the normal picture
    // returns after a 0.2-second wait.
    button->setPixmap(Image8[index]->pixmap());
    DoEvents();
    int year = Text1[0]->text().toInt() + yearStep;
    if (monthStep != 0) {
        int month = Text1[1]->text().toInt() + monthStep;
        // A month overflow carries into the year before the year is clamped, so one step forward
        // from month 12 of 2035 shows month 1 with the year held at 2035.
        if (month == 13) {
            month = 1;
            ++year;
        } else if (month == 0) {
            month = 12;
            --year;
        }
        Text1[1]->setText(QString::number(month));
    }
    Text1[0]->setText(QString::number(std::clamp(year, 2011, 2035)));
    FillCalendarMonth(Text1[0]->text(), Text1[1]->text());
    WaitSeconds(0.2);
    button->setPixmap(Image9[index]->pixmap());
}

// Index 0 steps back; any other index steps forward.
void Form8::Image4_Click(int index) { StepCalendar(Image4[index], index, index == 0 ? -1 : 1, 0); }

void Form8::Image5_Click(int index) { StepCalendar(Image5[index], index, 0, index == 0 ? -1 : 1); }

void Form8::Command2_Click(int index) {
    QPushButton* button = Command2[index];
    const QColor remembered = BackColor(button);
    // The button shows light cyan while the calendar redraws, then gets its earlier colour back.
    SetBackColor(button, QColor(0, 255, 255));
    DoEvents();
    const QDate today = QDate::currentDate();
    Text1[0]->setText(QString::number(today.year()));
    // Index 1 returns to today's year and month; any other index returns only to today's year and
    // keeps the month.
    if (index == 1) Text1[1]->setText(QString::number(today.month()));
    FillCalendarMonth(Text1[0]->text(), Text1[1]->text());
    SetBackColor(button, remembered);
}

}  // namespace tavelin
