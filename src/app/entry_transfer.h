// Moving an entry between the entry file and the contest screen Form1.
#pragma once

#include <cstdint>

namespace tavelin {

// Stores the contest screen's entry as record `recordNumber` (1 to EntryCount + 1; the next
// number appends with the standard layout, an existing one takes the layout on screen), sets
// the save date to today and the report state to "未", and shows the record numbers. Removes
// the postal marks from the screen's line 1 (the record keeps them). Raises a Failure when a
// layout or applicant-number box is not a number or the number names no place in the file;
// the file is then unchanged.
void SaveEntryRecord(std::int32_t recordNumber);

// Shows record `recordNumber` on the contest screen through EntryBuffer. A number that names
// no record shows record 1; an empty file shows an empty entry.
void LoadEntryRecord(std::int32_t recordNumber);

}  // namespace tavelin
