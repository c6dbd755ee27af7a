// The schedule's month calendar with its deadline and announcement marks.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tavelin {

// The grid row (index 1) and column (index 2) of the day-number cell of day cell k (1 to 42).
extern std::array<std::array<std::int16_t, 3>, 43> CalendarCellPos;
// The date of day cell k (1 to 42) as "yyyy/mm/dd", as of the last successful fill.
extern std::array<QString, 43> CalendarCellDate;

// Lays out the calendar grid: rows and columns, weekday header, weekday colours.
void BuildCalendarGrid();
// Builds the month calendar and shows the current month with today framed.
void InitScheduleCalendar();
// Redraws the month calendar for the year and month given as text ("2024", "5"); a month that
// is no date or lies outside 2011 to 2035 leaves everything as it was.
void FillCalendarMonth(const QString& year, const QString& month);
// Redraws the month the calendar's year and month boxes show.
void FillShownCalendarMonth();
// Frames the day cell that a press at grid row `row` and column `column` selects.
void FrameSelectedDay(int row, int column);

}  // namespace tavelin
