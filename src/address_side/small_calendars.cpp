#include "address_side/small_calendars.h"

namespace tavelin {

// Not built yet: draws nothing.
void DrawMonthCalendar(int) {}

}  // namespace tavelin
