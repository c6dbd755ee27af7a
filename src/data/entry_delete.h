// Removing one entry from the entry file.
#pragma once

#include <cstdint>

namespace tavelin {

// Removes record `n` (1 to the number of records) of the entry file: the records after it move
// up one place and every kept record takes its position as its 自分_Rec. The kept records keep
// their bytes otherwise. The file is replaced whole, so a failure leaves it as it was.
// Failure 63 for any other `n`.
void DeleteEntryRecord(std::int32_t n);

}  // namespace tavelin
