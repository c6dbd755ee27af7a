// Removing one entry from the entry file.
#pragma once

#include <cstdint>
#include <string>

namespace tavelin {

// The scratch copy of the entry file a delete writes: 応募実績DB_Temp.dat in the data folder.
std::string EntryScratchPath();

// Removes record `n` (1 to the number of records) of the entry file: the records after it move
// up one place and every kept record takes its position as its 自分_Rec; the kept records keep
// their bytes otherwise. The kept records replace the scratch file, which stays on disk, and
// the entry file together: a failure before the entry file is replaced leaves both as they were.
// Failure 63 for any other `n`.
void DeleteEntryRecord(std::int32_t n);

}  // namespace tavelin
