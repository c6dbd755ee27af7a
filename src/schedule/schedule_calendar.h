// The schedule's month calendar with its deadline and announcement marks.
#pragma once

#include <QString>

namespace tavelin {

// Builds the month calendar and shows the current month.
void InitScheduleCalendar();
// Redraws the month calendar for the year and month given as text.
void FillCalendarMonth(const QString& year, const QString& month);

}  // namespace tavelin
