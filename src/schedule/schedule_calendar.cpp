#include "schedule/schedule_calendar.h"

namespace tavelin {

// Not built yet: builds nothing.
void InitScheduleCalendar() {}
// Not built yet: draws nothing.
void FillCalendarMonth(const QString&, const QString&) {}

}  // namespace tavelin
