#include "data/entry_delete.h"

#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

std::string EntryScratchPath() { return DataFolder() + "応募実績DB_Temp.dat"; }

void DeleteEntryRecord(std::int32_t n) {
    if (n < 1 || static_cast<std::size_t>(n) > Entries().size()) throw Failure(kBadRecordNumber);
    OpenFiles().Close(kEntryFileNumber);
    OpenFiles().Close(kEntryScratchNumber);
    RemoveEntry(n, [](const std::string& kept) {
        // The entry file's rename completes the delete. The scratch copy follows it: nothing
        // reads it, so it is not forced to disk, and a failure to write it leaves it as it was
        // without undoing the delete.
        WriteFileAtomically(EntryFilePath(), kept);
        try {
            WriteFileAtomically({.path = EntryScratchPath(), .bytes = kept, .sync = false});
        } catch (const Failure&) {
        }
    });
}

}  // namespace tavelin
