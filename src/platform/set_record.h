// The record of a set of files written together, which lies beside the set's first file from
// before the first rename until the set is whole, and from which a start after a crash makes it
// whole. It names each file by its name in the record's own folder, with a fingerprint of what
// the file held before the set and of what the set puts there, so that the start decides from
// what the files hold, never from a file's absence, and never touches a file that holds neither.
//
// It is text, one line a file after a line that orders it among records of the same files, and
// ends with a checksum of all before it:
//
//     tavelin-set 3
//     order 1765432109876543210
//     F0001.rtf<TAB>1234:0123456789abcdef<TAB>2345:fedcba9876543210<TAB>a8Kz0Q<TAB>F0001.rtf.tavelin-old-Q1w2E3
//     F0001.txt<TAB>-<TAB>12:0011223344556677<TAB>Zx9Yw8<TAB>-
//     check 89abcdef01234567
//
// A fingerprint is the size and a 64-bit hash of the bytes, "-" where there was no file; the
// fourth field is the tag of the file's temp file, which holds the new content until its rename;
// the last says where the file's old content was kept while the set was written: a plain name
// in the record's folder, or, where a link led elsewhere, the whole path there, with "%" and
// control characters as %XX ("-": none kept).
// That place is only ever looked at and named, so that old content is found wherever it lies
// after a link changed or the folder was copied with its links followed; nothing is written,
// renamed or removed by it. The order is written by the program, not taken from the file
// system, whose times a copy resets and FAT and exFAT keep coarsely.
// The checksum tells a whole record from a cut or damaged one; it proves nothing of who wrote
// it, which nothing in a folder could: whoever can write the record can change the files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

// What a file holds, by its size and hash; absent where there is no file.
struct Fingerprint {
    long long size = -1;
    std::uint64_t hash = 0;

    bool Absent() const { return size < 0; }
    bool operator==(const Fingerprint&) const = default;
};

// Hashes bytes as they come, in pieces of any length.
class Fingerprinter {
public:
    void Add(std::string_view bytes);
    Fingerprint Done() const;

private:
    void Mix(std::uint64_t word);
    std::uint64_t hash_ = 0x9e3779b97f4a7c15ULL;
    std::uint64_t pending_ = 0;  // the bytes of a word not yet whole
    int pendingBytes_ = 0;
    long long size_ = 0;
};

Fingerprint FingerprintOf(std::string_view bytes);
// The fingerprint of the file at `path`, read in pieces, never whole; raises a Failure naming
// `reported` when it cannot be read.
Fingerprint FingerprintOfFile(const std::string& path, const std::string& reported);

// One file of a set as its record names it.
struct RecordedFile {
    std::string name;     // a plain file name in the record's folder
    Fingerprint before;   // absent: the set makes the file
    Fingerprint after;    // what the set puts there
    std::string tempTag;  // of the temp file beside the file (its links followed)
    // Where its old content was kept: the kept file's plain name in the record's folder, or its
    // whole path where a link led elsewhere; empty where none was kept.
    std::string keptAt;
};

// Above any order a record bears.
inline constexpr std::uint64_t kMostSetRecordOrder = std::uint64_t(1) << 63;

// A set as its record names it.
struct SetRecord {
    std::uint64_t order = 0;  // a record written later bears a larger one
    std::vector<RecordedFile> files;
};

// The largest record read: far above any the program writes (a few names and numbers).
inline constexpr long long kMostSetRecordBytes = 65536;

std::string SetRecordBytes(const SetRecord& record);
// The set a record bearing `tag` names; nothing when it is not a whole record of this form (or
// of the form before, which had no order and kept old content beside each file), names a file
// that is not a plain name, or gives a kept place that is not one of its own kept files.
std::optional<SetRecord> ParseSetRecord(std::string_view bytes, std::string_view tag);
// The set recorded in the file at `path`, which bears `tag`; nothing when it is no regular file
// of at most kMostSetRecordBytes holding a whole record, which is then never read whole. Raises
// the failure of a file that cannot be read.
std::optional<SetRecord> ReadSetRecordFile(const std::string& path, std::string_view tag);

// True when file `index` of a set of `count` keeps its old content while the set is written: it
// replaces a file and is not the last, whose rename completes the set.
inline bool KeepsOldContent(const RecordedFile& file, std::size_t index, std::size_t count) {
    return !file.before.Absent() && index + 1 < count;
}

// Where the old content of the file `target` (its links followed) is kept for the set whose
// record bears `tag`.
std::string KeptPathFor(const std::string& target, std::string_view tag);
// The kept place `keptAt` of a record in `folder` as a path.
std::string KeptPlaceIn(const std::string& folder, const std::string& keptAt);
// The temp file of `file` (its target, its links followed) as the record names it.
std::string TempPathFor(const std::string& target, const RecordedFile& file);

}  // namespace tavelin
