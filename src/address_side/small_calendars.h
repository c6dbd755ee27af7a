// The three small date-picker calendars of the contest screen.
#pragma once

namespace tavelin {

// Draws small calendar k (1 to 3) for the month its label shows.
void DrawMonthCalendar(int k);

}  // namespace tavelin
