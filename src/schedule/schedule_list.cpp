#include "schedule/schedule_list.h"

namespace tavelin {

// Not built yet: the list stays as it is.
void LoadScheduleList() {}

}  // namespace tavelin
