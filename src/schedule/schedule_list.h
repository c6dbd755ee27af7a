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
    // Counts one more (or one fewer) entry on `date`; a date outside 2011 to 2035 is passed over.
    void Add(const QDate& date);
    void Remove(const QDate& date);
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
// Brings the schedule list and the per-day marks to what a layout afresh from the entry file
// shows: rows in record order, no sort marker, no cell colours. When the list showed the
// entries before a few of them were rewritten or appended, only their rows change and their
// marks are recounted; otherwise the list is built afresh.
void LoadScheduleList();

}  // namespace tavelin
