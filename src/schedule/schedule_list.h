// The schedule list of every entry and the per-day deadline and announcement counts.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "data/entry_record.h"

namespace tavelin {

// How many entries fall on each day of 2011 to 2035; days outside those years are not kept.
class DayCounts {
public:
    void Clear() { counts_.fill(0); }
    // Counts one more entry on `date`; a date outside 2011 to 2035 is passed over.
    void Add(const QDate& date);
    // The count of `date`; 0 outside 2011 to 2035.
    std::int16_t At(const QDate& date) const;

private:
    static int Index(const QDate& date);
    std::array<std::int16_t, 25 * 12 * 31> counts_{};
};

// Entries by deadline and by announcement date, recounted by every LoadScheduleList.
extern DayCounts DeadlineCountTable;
extern DayCounts AnnouncementCountTable;

class FlexGrid;

// The record number in column 8 of a schedule list row when it names a record of the entry
// file, else 0.
int RowRecordNumber(const FlexGrid& list, int row);
// Replaces one text field of entry record n (1 to EntryCount) in the entry file.
void RewriteEntryField(int n, std::string EntryRecord::*field, const QString& text);

// Opens the entry file to learn EntryCount and lays out the empty list with one row per entry.
void SetupScheduleListGrid();
// Lays out the schedule list afresh from the entry file and recounts the per-day marks.
void LoadScheduleList();

}  // namespace tavelin
