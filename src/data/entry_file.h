// The entry file 応募実績DB.dat in the data folder: one EntryRecord per contest entered,
// held open as file number 1 while a caller reads and writes records through EntryBuffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/entry_record.h"

namespace tavelin {

// The one entry record in memory: every read of the entry file fills it, every write takes it.
extern EntryRecord EntryBuffer;
// The number of whole records; set by OpenEntryDb.
extern std::int32_t EntryCount;
// The number of the entry shown on the contest screen.
extern std::int32_t CurrentEntryNumber;

// The standard layout of a new entry's lines 1 to 7: size 10, vertical value 10 + i, indent 5.
constexpr int DefaultFontSize = 10;
constexpr std::array<std::int16_t, 8> DefaultAddresseeSize{0, 10, 10, 10, 10, 10, 10, 10};
constexpr std::array<std::int16_t, 8> DefaultAddresseeVertical{0, 11, 12, 13, 14, 15, 16, 17};
constexpr std::array<std::int16_t, 8> DefaultAddresseeHorizontal{0, 5, 5, 5, 5, 5, 5, 5};

// The entry file's path: 応募実績DB.dat in the data folder.
std::string EntryFilePath();

// Opens the entry file as file number 1 (creating it and the data folder when missing, closing
// what number 1 held) and sets EntryCount. The caller closes number 1 when done.
void OpenEntryDb();
// Empties EntryBuffer's lines, texts and layout numbers; its two record numbers stay.
void ClearEntryRecord();
// Record n (1 to the number of records of the open entry file) into EntryBuffer, taken from the
// entries held in memory (entry_copy.h); Failure 63 for any other n.
void ReadEntryRecord(std::int32_t n);
// EntryBuffer as record n (1 to the number of records + 1), written into the file at once and
// into the entries held in memory; Failure 63 for any other n.
void WriteEntryRecord(std::int32_t n);

}  // namespace tavelin
