// The statistics page's list of entries and the totals of the chosen period.
#pragma once

#include <QString>

namespace tavelin {

// Shows the statistics page and fills its list from the entry and applicant files.
void LoadStatisticsList();
// Lays the statistics list out for EntryCount entries.
void SetupStatisticsGrid();
// Reads the period boxes and the list, and writes the period and the totals.
void ComputePeriodStatistics();
// A total in yen as the boxes show it: whole, with digit grouping and its sign.
QString TotalText(double total);

}  // namespace tavelin
