// Today's reminder: the entries whose entry date, deadline or announcement falls on today.
#pragma once

namespace tavelin {

// Lists today's events on the contest screen and announces them.
void ShowTodayEvents();

}  // namespace tavelin
