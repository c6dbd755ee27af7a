#include "data/entry_delete.h"

#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

namespace {

// The scratch file anew (an earlier one is removed first), holding `kept`, under number 11.
void WriteScratchFile(const std::string& kept) {
    const std::string path = EntryScratchPath();
    OpenFiles().Close(kEntryScratchNumber);
    RemoveIfPresent(path);
    OpenFiles().Open(kEntryScratchNumber, path).WriteAt(0, kept);
    OpenFiles().Close(kEntryScratchNumber);
}

}  // namespace

std::string EntryScratchPath() { return DataFolder() + "応募実績DB_Temp.dat"; }

void DeleteEntryRecord(std::int32_t n) {
    if (n < 1 || static_cast<std::size_t>(n) > Entries().size()) throw Failure(kBadRecordNumber);
    OpenFiles().Close(kEntryFileNumber);
    RemoveEntry(n, [](const std::string& kept) {
        WriteScratchFile(kept);
        WriteFileAtomically(EntryFilePath(), kept);
    });
}

}  // namespace tavelin
