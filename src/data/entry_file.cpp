/*
 * Keeps the entry file's global record buffer, record count and current entry number, and passes
 * record reads and writes through the copy held in memory. A read checks n against the open file,
 * then takes the record from the copy. A write brings the copy up to the file, encodes
 * EntryBuffer, writes it to disk and only then notes the bytes in the copy.
 */
#include "data/entry_file.h"

#include "data/entry_copy.h"
#include "data/record_file.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

EntryRecord EntryBuffer;
std::int32_t EntryCount = 0;
std::int32_t CurrentEntryNumber = 0;

namespace {

constexpr const char* kEntryFileName = "応募実績DB.dat";

}  // namespace

std::string EntryFilePath() { return DataFolder() + kEntryFileName; }

void OpenEntryDb() { EntryCount = OpenRecordFile(kEntryFileNumber, kEntryFileName, EntryRecord::kSize); }

void ClearEntryRecord() {
    EntryRecord empty;
    // The two record numbers are carried over, so clearing empties only the texts and layout.
    empty.自分_Rec = EntryBuffer.自分_Rec;
    empty.応募者DB_Rec = EntryBuffer.応募者DB_Rec;
    EntryBuffer = empty;
}

void ReadEntryRecord(std::int32_t n) {
    CheckRecordToRead(kEntryFileNumber, EntryRecord::kSize, n);
    EntryBuffer = EntryRecordOf(n);
}

void WriteEntryRecord(std::int32_t n) {
    CheckRecordToWrite(kEntryFileNumber, EntryRecord::kSize, n);
    // Runs before the disk write, so a file changed by anything else is read again first and the
    // noted write lands on a current copy.
    PrepareEntryWrite();
    const std::string bytes = EncodeEntryRecord(EntryBuffer);
    try {
        WriteRecordBytes(kEntryFileNumber, EntryRecord::kSize, n, bytes);
    } catch (...) {
        ForgetEntries();  // the record may lie half-written
        throw;
    }
    NoteEntryWritten(n, bytes);
}

}  // namespace tavelin
