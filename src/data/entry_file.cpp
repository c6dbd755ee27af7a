#include "data/entry_file.h"

#include "data/record_file.h"
#include "platform/file_table.h"

namespace tavelin {

EntryRecord EntryBuffer;
std::int32_t EntryCount = 0;
std::int32_t CurrentEntryNumber = 0;

void OpenEntryDb() { EntryCount = OpenRecordFile(kEntryFileNumber, "応募実績DB.dat", EntryRecord::kSize); }

void ClearEntryRecord() {
    EntryRecord empty;
    empty.自分_Rec = EntryBuffer.自分_Rec;
    empty.応募者DB_Rec = EntryBuffer.応募者DB_Rec;
    EntryBuffer = empty;
}

void ReadEntryRecord(std::int32_t n) {
    EntryBuffer = DecodeEntryRecords(ReadRecordBytes(kEntryFileNumber, EntryRecord::kSize, n)).front();
}

void WriteEntryRecord(std::int32_t n) {
    WriteRecordBytes(kEntryFileNumber, EntryRecord::kSize, n, EncodeEntryRecord(EntryBuffer));
}

std::vector<EntryRecord> ReadAllEntryRecords() {
    return DecodeEntryRecords(ReadAllRecordBytes(kEntryFileNumber, EntryRecord::kSize));
}

}  // namespace tavelin
