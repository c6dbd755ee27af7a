/*
 * Writes and reads the text record of a set of files written together, and fingerprints file
 * content for it. SetRecordBytes lays out a header, an order line, one tab-split line per file and
 * a closing check line that hashes all bytes before it. ParseSetRecord accepts that layout, or the
 * older one without an order line; it verifies the check first, then each line. ReadSetRecordFile
 * feeds ParseSetRecord a bounded number of bytes of a regular file. Fingerprinter hashes content
 * streamed in pieces, and the same hash serves both file fingerprints and the record's check.
 */
#include "platform/set_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_steps.h"

namespace tavelin {

namespace {

// Both headers are 14 bytes long, so ParseSetRecord can start reading lines at kHeader.size()
// whichever one it found.
constexpr std::string_view kHeader = "tavelin-set 3\n";
// A record of the build before, which wrote no order and kept old content beside each file.
constexpr std::string_view kHeaderWithoutOrder = "tavelin-set 2\n";
constexpr std::string_view kOrder = "order ";
constexpr std::string_view kCheck = "check ";
constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdULL;

// Always sixteen lowercase digits, most significant first and zero-padded: 0x1f gives
// "000000000000001f".
std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[std::size_t(i)] = kDigits[value & 15];
    return text;
}

// Accepts only the exact form Hex writes, sixteen lowercase digits. Uppercase, a sign or a shorter
// field is refused before from_chars, which then reads every digit.
std::optional<std::uint64_t> ParseHex(std::string_view text) {
    std::uint64_t value = 0;
    if (text.size() != 16 || !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

// Example: 12 bytes with hash 0x0011223344556677 give "12:0011223344556677"; an absent fingerprint
// gives "-".
std::string FingerprintText(const Fingerprint& fingerprint) {
    return fingerprint.Absent() ? "-" : std::to_string(fingerprint.size) + ":" + Hex(fingerprint.hash);
}

std::optional<Fingerprint> ParseFingerprint(std::string_view text) {
    if (text == "-") return Fingerprint{};
    const std::size_t colon = text.find(':');
    // At most 18 size digits, so any size parsed fits in long long; an empty size before the colon
    // is refused too.
    if (colon == std::string_view::npos || colon == 0 || colon > 18) return std::nullopt;
    Fingerprint fingerprint;
    const auto [end, error] = std::from_chars(text.data(), text.data() + colon, fingerprint.size);
    const std::optional<std::uint64_t> hash = ParseHex(text.substr(colon + 1));
    // from_chars accepts a leading minus for the signed size, so a negative size is refused here,
    // keeping "-" the only spelling of an absent file.
    if (error != std::errc() || end != text.data() + colon || fingerprint.size < 0 || !hash) return std::nullopt;
    fingerprint.hash = *hash;
    return fingerprint;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A name that stays in the record's folder: no folder part, no "." or "..", no control
// character (which also keeps the fields and lines of the record apart).
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos && !HasControlCharacter(name);
}

// A kept place as the record holds it: "%" and control characters as %XX, so that the name of
// any folder keeps the fields and lines of the record apart.
std::string EscapedPlace(std::string_view place) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : place) {
        const auto byte = static_cast<unsigned char>(c);
        // Escapes bytes below 0x20, DEL and '%' itself, the last so that unescaping reads back the
        // same place: "a%b" becomes "a%25b", and a tab becomes "%09".
        if (byte >= 0x20 && byte != 0x7f && c != '%') {
            text += c;
            continue;
        }
        text += '%';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::optional<std::string> UnescapedPlace(std::string_view text) {
    std::string place;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            place += text[at];
            continue;
        }
        unsigned value = 0;
        const char* digits = text.data() + at + 1;
        // Each '%' needs exactly two hex digits after it, in either case; a '%' too near the end,
        // as in "ab%4", refuses the whole field.
        if (at + 3 > text.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2) return std::nullopt;
        place += char(value);
        at += 2;
    }
    return place;
}

// Where old content was kept for the record bearing `tag`: a kept file's plain name, or a whole
// path ending in one.
bool IsKeptPlace(std::string_view place, std::string_view tag) {
    // With no '/', rfind gives npos and the +1 wraps to 0, so the name is the whole place.
    const std::string_view name = place.substr(place.rfind('/') + 1);
    const std::optional<OwnName> own = SplitOwnName(name, kKeptSuffix);
    // An escaped %00 can put a NUL into the place, which a path could not carry, so such a place
    // is refused.
    if (!own || own->tag != tag || place.find('\0') != std::string_view::npos) return false;
    // A place with a folder part must be absolute, so a relative path such as "sub/x" is refused;
    // only a bare name is taken relative to the record's folder.
    return name.size() == place.size() || place.starts_with('/');
}

// An order the program can have written: nanoseconds of the clock, below 2^63 until the year
// 2262, so that one more never wraps.
std::optional<std::uint64_t> ParseOrder(std::string_view line) {
    std::uint64_t order = 0;
    if (!line.starts_with(kOrder)) return std::nullopt;
    const std::string_view digits = line.substr(kOrder.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), order);
    // Example: "order 42" gives 42; "order ", "order 42x" and any value at or above
    // kMostSetRecordOrder give nothing.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || order >= kMostSetRecordOrder) return std::nullopt;
    return order;
}

// The fields of one line, split at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // Example: "a\tb\t" gives three fields, the last one empty; a line without a tab gives one
    // field, since substr clips the npos length.
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

// One file's line; `withKeptPlace` where the record says where its old content was kept.
std::optional<RecordedFile> ParseFileLine(std::string_view line, bool withKeptPlace, std::string_view tag) {
    const std::vector<std::string_view> fields = Fields(line);
    // The current format has the kept place as a fifth field, the older one has four. The name
    // must stay in the folder, and the tag must be one of the program's own.
    if (fields.size() != (withKeptPlace ? 5u : 4u) || !IsPlainName(fields[0]) || !IsOwnTag(fields[3])) return std::nullopt;
    const std::optional<Fingerprint> before = ParseFingerprint(fields[1]);
    const std::optional<Fingerprint> after = ParseFingerprint(fields[2]);
    // Every file has content after the set, so an absent after fingerprint makes the line invalid.
    if (!before || !after || after->Absent()) return std::nullopt;
    RecordedFile file{std::string(fields[0]), *before, *after, std::string(fields[3]), {}};
    // "-" means no kept place; anything else must unescape to one of this record's own kept files.
    if (withKeptPlace && fields[4] != "-") {
        const std::optional<std::string> place = UnescapedPlace(fields[4]);
        if (!place || !IsKeptPlace(*place, tag)) return std::nullopt;
        file.keptAt = *place;
    }
    return file;
}

// True when the files keep old content, and say where, exactly as a write of them keeps it.
bool KeptAsWritten(const std::vector<RecordedFile>& files) {
    // Example: in a set of three, files 0 and 1 must name a kept place if they replaced a file,
    // and file 2 must not. A file the set makes (before absent) must not name one either.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (KeepsOldContent(files[i], i, files.size()) == files[i].keptAt.empty()) return false;
    return true;
}

// Up to `most` + 1 bytes of the open file `fd`.
std::string ReadAtMost(int fd, long long most, const std::string& path) {
    // Asks for one byte more than `most`, retrying on EINTR and stopping at end of file.
    std::string bytes(std::size_t(most) + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        Check(n >= 0, path);
        if (n == 0) break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

void Fingerprinter::Mix(std::uint64_t word) {
    // Each word is xored in, multiplied, and folded with its own high bits shifted down.
    hash_ = (hash_ ^ word) * kMultiplier;
    hash_ ^= hash_ >> 29;
}

void Fingerprinter::Add(std::string_view bytes) {
    size_ += static_cast<long long>(bytes.size());
    for (const char c : bytes) {
        // Bytes fill the pending word from its lowest byte up, and a word is mixed only once all
        // eight are in. So the hash is the same however the bytes are split across calls to Add.
        pending_ |= std::uint64_t(static_cast<unsigned char>(c)) << (8 * pendingBytes_);
        if (++pendingBytes_ == 8) {
            Mix(pending_);
            pending_ = 0;
            pendingBytes_ = 0;
        }
    }
}

Fingerprint Fingerprinter::Done() const {
    // Works on a copy, so Done leaves this object unchanged and Add may go on after it.
    Fingerprinter last = *this;
    // At most seven bytes are pending, so the top byte is free for their count. Tagging the
    // partial word with that count and mixing the total size last makes inputs such as "a" and
    // "a\0" hash differently.
    last.Mix(last.pending_ ^ (std::uint64_t(last.pendingBytes_) << 56));
    last.Mix(std::uint64_t(size_));
    return {size_, last.hash_};
}

Fingerprint FingerprintOf(std::string_view bytes) {
    Fingerprinter fingerprinter;
    fingerprinter.Add(bytes);
    return fingerprinter.Done();
}

Fingerprint FingerprintOfFile(const std::string& path, const std::string& reported) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw FailureFromErrno(errno, reported);
    Fingerprinter fingerprinter;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // errno is saved first, because close may change it.
            const int error = errno;
            ::close(fd);
            throw FailureFromErrno(error, reported);
        }
        if (n == 0) break;
        // Read in 64 KiB pieces, so a large file is never held whole.
        fingerprinter.Add({buffer, std::size_t(n)});
    }
    ::close(fd);
    return fingerprinter.Done();
}

std::string SetRecordBytes(const SetRecord& record) {
    std::string bytes = std::string(kHeader) + std::string(kOrder) + std::to_string(record.order) + '\n';
    for (const RecordedFile& file : record.files)
        bytes += file.name + '\t' + FingerprintText(file.before) + '\t' + FingerprintText(file.after) + '\t' + file.tempTag + '\t' +
                 (file.keptAt.empty() ? "-" : EscapedPlace(file.keptAt)) + '\n';
    // The check hashes every byte before the check line, header and order included, exactly the
    // span that ParseSetRecord hashes again.
    return bytes + std::string(kCheck) + Hex(FingerprintOf(bytes).hash) + '\n';
}

std::optional<SetRecord> ParseSetRecord(std::string_view bytes, std::string_view tag) {
    const bool ordered = bytes.starts_with(kHeader);
    if ((!ordered && !bytes.starts_with(kHeaderWithoutOrder)) || !bytes.ends_with('\n')) return std::nullopt;
    // The start of the last line: rfind begins before the final newline, so `check` is that line
    // without its newline.
    const std::size_t checked = bytes.rfind('\n', bytes.size() - 2) + 1;
    const std::string_view check = bytes.substr(checked, bytes.size() - 1 - checked);
    // The check is verified before any line is parsed; checked <= header size means no line lies
    // between the header and the check line.
    if (checked <= kHeader.size() || !check.starts_with(kCheck) ||
        ParseHex(check.substr(kCheck.size())) != FingerprintOf(bytes.substr(0, checked)).hash)
        return std::nullopt;
    SetRecord record;
    std::size_t at = kHeader.size();
    // Only the current format has an order line; a record in the older one keeps order 0.
    if (ordered) {
        const std::size_t end = bytes.find('\n', at);
        const std::optional<std::uint64_t> order = ParseOrder(bytes.substr(at, end - at));
        if (!order) return std::nullopt;
        record.order = *order;
        at = end + 1;
    }
    // Every line between the order line (or the header) and the check line must be a valid file
    // line, or the whole record is refused.
    for (; at < checked;) {
        const std::size_t end = bytes.find('\n', at);
        const std::optional<RecordedFile> file = ParseFileLine(bytes.substr(at, end - at), ordered, tag);
        if (!file) return std::nullopt;
        record.files.push_back(*file);
        at = end + 1;
    }
    // The build before kept each file's old content beside it, the links followed then.
    for (std::size_t i = 0; !ordered && i < record.files.size(); ++i)
        if (KeepsOldContent(record.files[i], i, record.files.size()))
            record.files[i].keptAt = record.files[i].name + std::string(kKeptSuffix) + std::string(tag);
    // A record naming no file, or whose kept places disagree with what a write of these files
    // would keep, is refused.
    if (record.files.empty() || !KeptAsWritten(record.files)) return std::nullopt;
    return record;
}

std::optional<SetRecord> ReadSetRecordFile(const std::string& path, std::string_view tag) {
    struct stat st {};
    // lstat keeps a link from passing as a regular file, and a file over the size limit is not
    // read at all.
    Check(::lstat(path.c_str(), &st) == 0, path);
    if (!S_ISREG(st.st_mode) || st.st_size > kMostSetRecordBytes) return std::nullopt;
    // O_NOFOLLOW makes open fail on a link as well.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    Check(fd >= 0, path);
    std::string bytes;
    // The descriptor is closed on every path, including a failed read, before the failure is
    // passed on.
    try {
        bytes = ReadAtMost(fd, kMostSetRecordBytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return ParseSetRecord(bytes, tag);
}

std::string KeptPathFor(const std::string& target, std::string_view tag) { return target + std::string(kKeptSuffix) + std::string(tag); }

std::string KeptPlaceIn(const std::string& folder, const std::string& keptAt) {
    // An absolute kept place stands as it is; a plain name is joined to the record's folder.
    return keptAt.starts_with('/') ? keptAt : folder + "/" + keptAt;
}

std::string TempPathFor(const std::string& target, const RecordedFile& file) { return target + std::string(kTempSuffix) + file.tempTag; }

}  // namespace tavelin
