#include "schedule/today_events.h"

#include "address_side/contest_screen.h"
#include "app/forms.h"

namespace tavelin {

void ShowTodayEvents() {
    forms().form1->Frame8->hide();
    // Not built yet: today's events are not collected.
}

}  // namespace tavelin
