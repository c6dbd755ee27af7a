// Random access to a record file held open under a fixed file number: records are numbered
// from 1 and record n lies at (n - 1) x size. Every record number is checked against the file
// before it is read or written, so nothing is read outside the file or written past its end + 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace tavelin {

// `n` when it names one of `count` records, otherwise 1: a reader shown a number that names no
// record falls back to the first.
std::int32_t RecordNumberOrFirst(std::int32_t n, std::int32_t count);

// Ensures the data folder, opens `name` in it under `number` (created empty when missing,
// closing what the number held) and returns the number of whole records of `recordSize`.
std::int32_t OpenRecordFile(int number, const std::string& name, int recordSize);

// Failure 63 unless n names a whole record (1 to the number of whole records) of the file open
// under `number`; or, to write, a whole record or the one after the last.
void CheckRecordToRead(int number, int recordSize, std::int32_t n);
void CheckRecordToWrite(int number, int recordSize, std::int32_t n);

// The bytes of record n (1 to the number of whole records).
std::string ReadRecordBytes(int number, int recordSize, std::int32_t n);

// Writes `bytes` as record n (1 to the number of whole records + 1; the next record after the
// last whole one overwrites a partial record at the end). A write that fails puts back what the
// file held before raising the failure.
void WriteRecordBytes(int number, int recordSize, std::int32_t n, std::string_view bytes);

// Every whole record of the file in one read.
std::string ReadAllRecordBytes(int number, int recordSize);

}  // namespace tavelin
