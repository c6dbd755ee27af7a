#include "data/entry_delete.h"

#include <string>

#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"

namespace tavelin {

namespace {

constexpr int kOwnNumberField = 43;

void PutLittleEndian32(std::int32_t value, char* out) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace

void DeleteEntryRecord(std::int32_t n) {
    OpenEntryDb();
    std::string records = ReadAllRecordBytes(kEntryFileNumber, EntryRecord::kSize);
    const std::string path = OpenFiles().Get(kEntryFileNumber)->path();
    OpenFiles().Close(kEntryFileNumber);
    const std::size_t size = EntryRecord::kSize;
    const std::size_t count = records.size() / size;
    if (n < 1 || static_cast<std::size_t>(n) > count) throw Failure(kBadRecordNumber);
    records.erase((static_cast<std::size_t>(n) - 1) * size, size);
    const int offset = EntryRecord::Layout()[kOwnNumberField].offset;
    for (std::size_t k = 0; k + 1 < count; ++k) PutLittleEndian32(static_cast<std::int32_t>(k + 1), &records[k * size + offset]);
    WriteFileAtomically(path, records);
}

}  // namespace tavelin
