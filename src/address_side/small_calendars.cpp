/*
 * Draws and drives the three small month calendars of the contest screen. Calendar k is the grid
 * VSFlexGrid1[k], and its month exists only as "yyyy/MM" text in Label9[k]. DrawMonthCalendar
 * reads that label, so a month change must rewrite the label before redrawing. The Command4
 * buttons step a calendar one month back or forward. A click on a day writes its date into field
 * Text7[k + 1]. MyFrame, which is shown when date fields 2 to 4 are clicked, can be dragged with
 * the left button.
 */
#include "address_side/small_calendars.h"

#include <QDate>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/holiday_table.h"
#include "platform/colours.h"
#include "platform/date_text.h"
#include "platform/mouse_events.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// The month a calendar's label shows, "yyyy/mm", as its first day.
QDate MonthOf(const QLabel* label) {
    // The "/01" suffix makes the label parse as the month's first day. A label that is not
    // "yyyy/MM" gives an invalid QDate.
    return QDate::fromString(label->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
}

QString MonthText(const QDate& month) { return month.toString(QStringLiteral("yyyy/MM")); }

void LayOutCalendarGrid(FlexGrid* grid) {
    grid->SetRows(7);
    grid->SetCols(7);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    for (int i = 0; i < 7; ++i) {
        grid->SetColWidth(i, 250);
        grid->SetRowHeight(i, 250);
    }
    // Seven 250-twip cells plus a 100-twip margin make the grid 1850 twips in each direction.
    grid->resize(Px(7 * 250 + 100), Px(7 * 250 + 100));
    grid->SetGridColor(QColor(192, 192, 255));
    grid->SetCellAlignment(0, 0, 6, 6, FlexAlign::CenterCenter);
    grid->SetCellFontSize(0, 0, 6, 6, 7);
    grid->SetFocusRect(FlexFocusRect::Heavy);
}

// Sundays red on white, holidays red on light cyan, other days black on white.
void ColourDay(FlexGrid* grid, int row, int col, const QDate& day) {
    // Years outside the holiday table are not coloured, so those days keep the colours left by
    // Clear.
    if (day.year() < HolidayCells::kFirstYear || day.year() > HolidayCells::kLastYear) return;
    const std::string_view mark = HolidayTable.Cell(day.year(), day.month(), day.day());
    // "◇" marks a Sunday, any other non-empty mark a holiday, and an empty mark an ordinary day.
    const bool sunday = mark == "◇";
    grid->SetCellForeColor(row, col, row, col, mark.empty() ? QColor(0, 0, 0) : QColor(255, 0, 0));
    grid->SetCellBackColor(row, col, row, col, mark.empty() || sunday ? QColor(255, 255, 255) : QColor(192, 255, 255));
}

}  // namespace

void DrawMonthCalendar(int k) {
    const Form1& form1 = *forms().form1;
    FlexGrid* grid = form1.VSFlexGrid1[k];
    // Cleared first, so that no text, colour or bold mark of the last drawing stays.
    grid->Clear();
    LayOutCalendarGrid(grid);
    const char* weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 0; c < 7; ++c) grid->SetText(0, c, QString::fromUtf8(weekdays[c]));
    const QDate first = MonthOf(form1.Label9[k]);
    // Qt numbers weekdays 1 (Monday) to 7 (Sunday), and % 7 turns Sunday into 0. A Sunday gives 7
    // % 7 + 1 = 1, and a Wednesday gives 3 % 7 + 1 = 4.
    const int w = first.dayOfWeek() % 7 + 1;  // 1 Sunday to 7 Saturday
    const int n = first.daysInMonth();
    const QDate today = QDate::currentDate();
    for (int r = 1; r <= 6; ++r) {
        for (int c = 0; c <= 6; ++c) {
            // With w = 4, row 1 column 3 gives 0 + 3 + 2 - 4 = 1, so the 1st falls under
            // Wednesday. Six rows are enough: with w = 7, day 31 lands at row 6, column 1.
            const int d = 7 * (r - 1) + c + 2 - w;
            if (d < 1 || d > n) continue;
            const QDate day(first.year(), first.month(), d);
            grid->SetText(r, c, QString::number(d));
            // Today's date is shown bold; the Clear call above drops the mark once the month
            // changes.
            if (day == today) grid->SetCellFontBold(r, c, r, c, true);
            ColourDay(grid, r, c, day);
        }
    }
    grid->SetHighLight(FlexHighLight::Never);
}

void Form1::ConnectCalendars() {
    for (int i = 1; i <= 6; ++i) connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    for (int k = 1; k <= 3; ++k) connect(VSFlexGrid1[k], &FlexGrid::click, this, [this, k] { VSFlexGrid1_Click(k); });
    connect(MouseEvents::Of(MyFrame), &MouseEvents::mouseDown, this,
            [this](int button, int, double x, double y) { MyFrame_MouseDown(button, x, y); });
    connect(MouseEvents::Of(MyFrame), &MouseEvents::mouseMove, this,
            [this](int button, int, double x, double y) { MyFrame_MouseMove(button, x, y); });
}

void Form1::Text7_Click(int index) {
    if (index >= 2 && index <= 4) MyFrame->setVisible(true);
}

void Form1::Command4_Click(int index) {
    // Buttons 1 and 2 drive calendar 1, 3 and 4 calendar 2, and 5 and 6 calendar 3. An odd index
    // goes back a month and an even one goes forward, so index 4 gives k = 2 and moves one month
    // on.
    const int k = (index + 1) / 2;
    const QDate month = MonthOf(Label9[k]).addMonths(index % 2 ? -1 : 1);
    Label9[k]->setText(MonthText(month));
    DrawMonthCalendar(k);
}

void Form1::VSFlexGrid1_Click(int k) {
    const FlexGrid* grid = VSFlexGrid1[k];
    // The selected cell's text is read as the day number; a value of zero or less writes nothing.
    const int d = static_cast<int>(NumericValue(grid->Text(grid->Row(), grid->Col()).toStdString()));
    if (d <= 0) return;
    // Calendars 1 to 3 feed fields 2 to 4, which SaveEntryRecord stores as 応募日, 応募締切日 and 当選発表日.
    QLineEdit* field = Text7[k + 1];
    const QColor remembered = BackColor(field);
    // The day is padded to two digits and appended to the label's "yyyy/MM", giving "yyyy/MM/05"
    // for day 5.
    field->setText(Label9[k]->text() + QStringLiteral("/") + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    // The field flashes yellow three times, 0.2 seconds on and 0.1 seconds off, about 0.9 seconds
    // in all.
    for (int i = 0; i < 3; ++i) {
        SetBackColor(field, QColor(255, 255, 0));
        WaitSeconds(0.2);
        SetBackColor(field, remembered);
        WaitSeconds(0.1);
    }
}

void Form1::MyFrame_MouseDown(int button, double x, double y) {
    // Only button 1 sets the drag anchor.
    if (button != 1) return;
    MyFrameDragX = static_cast<float>(x);
    MyFrameDragY = static_cast<float>(y);
}

void Form1::MyFrame_MouseMove(int button, double x, double y) {
    // The button value is a bit mask, so the frame moves only while bit 1 is held. The distance
    // from the anchor is converted by Px and added to the frame's position.
    if (button & 1) {
        MyFrame->move(MyFrame->x() + Px(x - MyFrameDragX), MyFrame->y());
        MyFrame->move(MyFrame->x(), MyFrame->y() + Px(y - MyFrameDragY));
    }
    ShowMouseHelp(QStringLiteral("このカレンダーはマウスドラッグで場所を移動することが出来ます。"));
}

}  // namespace tavelin
