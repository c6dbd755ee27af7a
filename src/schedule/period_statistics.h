// The statistics page's list of entries and the statistics of the chosen period.
#pragma once

namespace tavelin {

// Lists every entry of the entry file on the statistics page.
void LoadStatisticsList();
// Computes the statistics of the period the statistics page shows.
void ComputePeriodStatistics();

}  // namespace tavelin
