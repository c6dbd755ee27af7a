#include "schedule/period_statistics.h"

namespace tavelin {

// Not built yet: lists nothing.
void LoadStatisticsList() {}
// Not built yet: computes nothing.
void ComputePeriodStatistics() {}

}  // namespace tavelin
