// The entries of the entry file held in memory for the run. The file is read and decoded once;
// afterwards every write the program makes to it (WriteEntryRecord, DeleteEntryRecord) changes
// the copy too, so the screens show and change entries without reading 40 MB again. The file
// stays the truth on disk: every write still goes to it at once. Should the file be replaced or
// changed by anything else, the next use of the copy notices it and reads the file again. The
// copy is used from the user-interface thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/entry_record.h"

namespace tavelin {

// Field numbers of an entry's texts and numbers, as the screens address them.
enum EntryField : int {
    k郵便番号 = 1,
    k宛先氏名 = 7,
    k募集要項コピー = 29,
    k懸賞名懸賞 = 30,
    k応募日 = 31,
    k応募締切日 = 32,
    k当選発表日 = 33,
    k当選結果 = 34,
    k想定金額 = 35,
    k応募経費 = 36,
    k備考 = 37,
    k募集URL = 38,
    k応募内容rtf = 39,
    k保存年月日 = 40,
    k当選連絡 = 41,
    k当選連絡日 = 42,
};

// One entry of the copy: its texts decoded for the screens, its numbers as stored.
struct CopiedEntry {
    // Text field n (1 to 7 and 29 to 42) as EntryRecord holds it: decoded from code page 932,
    // cut at its first NUL and trimmed of half-width spaces.
    const QString& Text(int field) const { return texts[TextIndex(field)]; }
    QString& Text(int field) { return texts[TextIndex(field)]; }
    // Layout field n (8 to 28): the size, vertical value or indent of a line.
    float Single(int field) const { return singles[std::size_t(field - 8)]; }

    std::array<QString, 21> texts;    // fields 1 to 7, then 29 to 42
    std::array<float, 21> singles{};  // fields 8 to 28
    std::int32_t 自分_Rec = 0;
    std::int32_t 応募者DB_Rec = 0;

private:
    static std::size_t TextIndex(int field) { return std::size_t(field <= 7 ? field - 1 : field - 22); }
};

// A change the program made to the entry file: record n rewritten, appended (n is then the new
// count) or removed (the records after it moved up one place and took their positions as
// their 自分_Rec).
struct EntryChange {
    enum Kind { Rewritten, Appended, Removed };
    Kind kind;
    std::int32_t record;
    bool operator==(const EntryChange&) const = default;
};

// Every whole record of the entry file, in file order: read the first time, and again whenever
// the file is no longer the one the copy was read from or last written to. Raises a Failure
// when the file cannot be read; a missing file holds no entries.
const std::vector<CopiedEntry>& Entries();
// The bytes of those records, as they lie in the file.
const std::string& EntryFileBytes();
// Entry n (1 to the count) decoded exactly as a read of its record decodes it; Failure 63 for
// any other n.
EntryRecord EntryRecordOf(std::int32_t n);

// How many times the file was read whole.
int EntryFileReads();

// A number that changes with every change of the copy. The changes made since an earlier
// generation, oldest first; none when they are not all known (the file was read again since,
// or too many changes were made), so whoever follows them builds afresh.
std::uint64_t EntriesGeneration();
std::optional<std::vector<EntryChange>> EntryChangesSince(std::uint64_t generation);

// What a list that showed `shown` entries before `changes` does to show the entries as they
// are now: first take out the rows of `removed` (entry numbers as they stand at that moment,
// in this order), then add rows for `appended` (numbers as they are now, ascending), then
// write again the rows of `rewritten` (numbers as they are now). An entry appended and then
// rewritten is only appended; one removed after being rewritten is only removed.
struct EntryChangePlan {
    std::vector<std::int32_t> removed;
    std::vector<std::int32_t> appended;
    std::vector<std::int32_t> rewritten;
};
EntryChangePlan PlanEntryChanges(const std::vector<EntryChange>& changes, std::int32_t shown);

// ---- For the entry file's writers (entry_file.cpp, entry_delete.cpp).

// Brings the copy up to the file before a record is written into it.
void PrepareEntryWrite();
// Record n was written with `bytes` into the entry file.
void NoteEntryWritten(std::int32_t n, const std::string& bytes);
// Takes record n (1 to the count) out of the bytes held in memory, the records after it moving
// up one place and every kept record taking its position as its 自分_Rec, and hands the kept
// bytes to `write`, which puts them into the files; the entries then follow. Should `write`
// fail, the entries are let go, so that the next use reads the file as it stayed.
void RemoveEntry(std::int32_t n, const std::function<void(const std::string& kept)>& write);
// Lets the entries go: the next use reads the file again (every start-up, and after a write that
// failed part-way).
void ForgetEntries();

}  // namespace tavelin
