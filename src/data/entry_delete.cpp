#include "data/entry_delete.h"

#include <cerrno>
#include <cstdio>

#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

namespace {

constexpr int kOwnNumberField = 43;

// The entry file's bytes without record n, every kept record numbered by its new position.
std::string KeptRecords(const std::string& records, std::int32_t n) {
    const std::size_t size = EntryRecord::kSize;
    const std::size_t count = records.size() / size;
    if (n < 1 || static_cast<std::size_t>(n) > count) throw Failure(kBadRecordNumber, "Bad record number");
    std::string kept;
    kept.reserve(records.capacity());  // the same room for appended entries as the entries in memory keep
    kept.append(records, 0, (static_cast<std::size_t>(n) - 1) * size);
    kept.append(records, static_cast<std::size_t>(n) * size);
    const int offset = EntryRecord::Layout()[kOwnNumberField].offset;
    for (std::size_t k = 0; k + 1 < count; ++k) WriteLittleEndian32(std::uint32_t(k + 1), &kept[k * size + offset]);
    return kept;
}

// The scratch file anew (an earlier one is removed first), holding `kept`, under number 11.
void WriteScratchFile(const std::string& kept) {
    const std::string path = EntryScratchPath();
    OpenFiles().Close(kEntryScratchNumber);
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) throw FailureFromErrno(errno, path);
    OpenFiles().Open(kEntryScratchNumber, path).WriteAt(0, kept);
    OpenFiles().Close(kEntryScratchNumber);
}

}  // namespace

std::string EntryScratchPath() { return DataFolder() + "応募実績DB_Temp.dat"; }

void DeleteEntryRecord(std::int32_t n) {
    std::string kept = KeptRecords(EntryFileBytes(), n);
    OpenFiles().Close(kEntryFileNumber);
    WriteScratchFile(kept);
    WriteFileAtomically(EntryFilePath(), kept);
    NoteEntryRemoved(n, std::move(kept));
}

}  // namespace tavelin
