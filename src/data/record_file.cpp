/*
 * Reads and writes numbered records of files in the shared open-file table: each call finds the
 * file by number, counts whole records from its current size and checks the record number before
 * any byte moves. A failed write is undone as far as possible.
 */
#include "data/record_file.h"

#include "platform/failure.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

namespace {

OpenFile& FileOf(int number) {
    OpenFile* file = OpenFiles().Get(number);
    if (!file) throw Failure(kBadFileNumber);
    return *file;
}

// A trailing partial record is not counted: 1,000 bytes of 300-byte records give 3.
std::int32_t WholeRecords(const OpenFile& file, int recordSize) {
    return std::int32_t(file.Size() / recordSize);
}

void CheckRecordNumber(std::int32_t n, std::int32_t highest) {
    if (n < 1 || n > highest) throw Failure(kBadRecordNumber);
}

}  // namespace

// With count 0 every n gives 1.
std::int32_t RecordNumberOrFirst(std::int32_t n, std::int32_t count) { return n >= 1 && n <= count ? n : 1; }

std::int32_t OpenRecordFile(int number, const std::string& name, int recordSize) {
    MakeFolders(DataFolder());
    return WholeRecords(OpenFiles().Open(number, DataFolder() + name), recordSize);
}

void CheckRecordToRead(int number, int recordSize, std::int32_t n) {
    CheckRecordNumber(n, WholeRecords(FileOf(number), recordSize));
}

std::string ReadRecordBytes(int number, int recordSize, std::int32_t n) {
    CheckRecordToRead(number, recordSize, n);
    // The offset is computed in long long so (n - 1) times the size cannot overflow 32 bits.
    return FileOf(number).ReadAt((long long)(n - 1) * recordSize, std::size_t(recordSize));
}

void CheckRecordToWrite(int number, int recordSize, std::int32_t n) {
    // One past the last allows appending: with 3 whole 300-byte records, n = 4 writes at offset
    // 900.
    CheckRecordNumber(n, WholeRecords(FileOf(number), recordSize) + 1);
}

void WriteRecordBytes(int number, int recordSize, std::int32_t n, std::string_view bytes) {
    CheckRecordToWrite(number, recordSize, n);
    OpenFile& file = FileOf(number);
    const long long at = (long long)(n - 1) * recordSize;
    const long long size = file.Size();
    const std::string old = file.ReadAt(at, std::size_t(recordSize));  // empty past the end
    try {
        file.WriteAt(at, bytes);
    } catch (const Failure&) {
        // What lay there goes back and what was appended is cut off, each as far as it can, so
        // that a write that failed part of the way changes nothing.
        try {
            if (!old.empty()) file.WriteAt(at, old);
        } catch (const Failure&) {
        }
        try {
            file.Truncate(size);
        } catch (const Failure&) {
        }
        // Each undo step swallows its own failure so that the write's failure is the one rethrown.
        throw;
    }
}

std::string ReadAllRecordBytes(int number, int recordSize) {
    const OpenFile& file = FileOf(number);
    return file.ReadAt(0, std::size_t(WholeRecords(file, recordSize)) * recordSize);
}

}  // namespace tavelin
