#include "data/entry_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <deque>

#include "data/cp932_table.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/failure.h"
#include "platform/parallel.h"

namespace tavelin {

namespace {

constexpr std::size_t kRecordSize = EntryRecord::kSize;
// Room is kept for this many entries, so an appended entry never moves the others: untouched
// room costs address space, not memory.
constexpr std::size_t kRoomForEntries = 32767;
// How many changes are kept for the screens that follow them one by one.
constexpr std::size_t kKeptChanges = 256;

// What identifies the file's state on disk: which file lies at the path and when it last
// changed. The program's own writes update it; anything else that changes the file changes it.
struct FileStamp {
    std::string path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return path == other.path && exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && same(modified, other.modified) && same(changed, other.changed);
    }
};

FileStamp StampOf(const std::string& path, const struct stat& st) {
    return {path, true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {.path = path};
    return StampOf(path, st);
}

// The fields whose few values recur from entry to entry (dates, results, report states, amounts,
// saved message sides): each distinct value is decoded once and shared, which keeps the copy
// small and the lists that compare them quick.
bool IsRecurring(int field) { return field >= k応募日 && field != k備考 && field != k募集URL; }

// The day number of a date written "yyyy/mm/dd" in the years 2000 to 2049, else -1.
int DayNumber(std::string_view text) {
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return -1;
    int digits[8];
    const int at[] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char c = text[std::size_t(at[i])];
        if (c < '0' || c > '9') return -1;
        digits[i] = c - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5], day = digits[6] * 10 + digits[7];
    if (year < 2000 || year > 2049 || month < 1 || month > 12 || day < 1 || day > 31) return -1;
    return ((year - 2000) * 12 + month - 1) * 31 + day - 1;
}
constexpr std::size_t kDayNumbers = 50 * 12 * 31;

// One text for each date of 2000 to 2049, shared by every entry and every decoding thread, so
// equal dates everywhere share their characters.
const std::vector<QString>& DateTexts() {
    static const std::vector<QString> texts = [] {
        std::vector<QString> all(kDayNumbers);
        for (std::size_t i = 0; i < kDayNumbers; ++i)
            all[i] = QStringLiteral("%1/%2/%3")
                         .arg(2000 + int(i / 372))
                         .arg(int(i / 31 % 12) + 1, 2, 10, QLatin1Char('0'))
                         .arg(int(i % 31) + 1, 2, 10, QLatin1Char('0'));
        return all;
    }();
    return texts;
}

// The texts and numbers of the records [first, last) of `bytes`.
class EntryDecoder {
public:
    void Decode(std::string_view bytes, std::vector<CopiedEntry>& entries, std::size_t first, std::size_t last) {
        const std::vector<FieldLayout>& layout = EntryRecord::Layout();
        for (std::size_t r = first; r < last; ++r) {
            const char* raw = bytes.data() + r * kRecordSize;
            CopiedEntry& entry = entries[r];
            for (int n = 1; n <= EntryRecord::kFieldCount; ++n) {
                const FieldLayout& field = layout[std::size_t(n)];
                if (field.kind == FieldKind::Text) {
                    const std::string_view text = TrimRawField(std::string_view(raw + field.offset, std::size_t(field.bytes)));
                    entry.Text(n) = IsRecurring(n) ? Shared(text) : QStringFromCp932(text);
                } else if (field.kind == FieldKind::Single) {
                    entry.singles[std::size_t(n - 8)] = std::bit_cast<float>(ReadLittleEndian32(raw + field.offset));
                }
            }
            entry.自分_Rec = std::int32_t(ReadLittleEndian32(raw + layout[43].offset));
            entry.応募者DB_Rec = std::int32_t(ReadLittleEndian32(raw + layout[44].offset));
        }
    }

private:
    // A value met recently in the same slot is shared; the slots are few and fixed, so looking
    // one up costs little even when most values differ.
    QString Shared(std::string_view text) {
        if (text.empty()) return QString();
        if (const int day = DayNumber(text); day >= 0) return DateTexts()[std::size_t(day)];
        std::uint32_t hash = 2166136261u;
        for (char c : text) hash = (hash ^ std::uint8_t(c)) * 16777619u;
        Slot& slot = slots_[hash % slots_.size()];
        if (slot.bytes != text || slot.text.isNull()) slot = {text, QStringFromCp932(text)};
        return slot.text;
    }

    struct Slot {
        std::string_view bytes;
        QString text;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(4096);
};

// A large file is decoded in parts on several threads, each entry by one of them.
// Room is made for a full file at once, so an append does not move every entry.
std::vector<CopiedEntry> DecodeEntries(std::string_view bytes) {
    DateTexts();  // made before the threads share it
    std::vector<CopiedEntry> entries;
    entries.reserve(std::max(bytes.size() / kRecordSize, kRoomForEntries));
    entries.resize(bytes.size() / kRecordSize);
    ForEachInParallel(entries.size(), 2048, [&](std::size_t first, std::size_t last) {
        EntryDecoder().Decode(bytes, entries, first, last);
    });
    return entries;
}

CopiedEntry DecodeEntry(std::string_view record) {
    std::vector<CopiedEntry> one(1);
    EntryDecoder().Decode(record, one, 0, 1);
    return std::move(one.front());
}

class EntryCopy {
public:
    ~EntryCopy() { CloseHeldFile(); }

    void EnsureCurrent() {
        const std::string path = EntryFilePath();
        if (valid_ && StampOf(path) == stamp_) return;
        Load(path);
    }

    void Load(const std::string& path) {
        CloseHeldFile();
        valid_ = false;
        ++reads_;
        bytes_.clear();
        entries_.clear();
        stamp_ = {.path = path};
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT) throw FailureFromErrno(errno, path);
        if (fd >= 0) {
            heldFd_ = fd;
            struct stat st {};
            if (::fstat(fd, &st) != 0) throw FailureFromErrno(errno, path);
            ReadWholeRecords(fd, std::size_t(st.st_size), path);
            stamp_ = StampOf(path, st);
            entries_ = DecodeEntries(bytes_);
        }
        valid_ = true;
        log_.clear();
        logStart_ = ++generation_;
    }

    void Written(std::int32_t n, const std::string& bytes) {
        const FileStamp now = StampOf(stamp_.path);
        if (!valid_ || !now.exists || now.device != stamp_.device || now.inode != stamp_.inode) {
            valid_ = false;
            return;
        }
        const std::size_t count = entries_.size();
        if (std::size_t(n) >= 1 && std::size_t(n) <= count) {
            bytes_.replace(std::size_t(n - 1) * kRecordSize, kRecordSize, bytes);
            entries_[std::size_t(n - 1)] = DecodeEntry(bytes);
            Log({EntryChange::Rewritten, n});
        } else if (std::size_t(n) == count + 1) {
            bytes_ += bytes;
            entries_.push_back(DecodeEntry(bytes));
            Log({EntryChange::Appended, n});
        } else {
            valid_ = false;
            return;
        }
        stamp_ = now;
    }

    void Remove(std::int32_t n, const std::function<void(const std::string&)>& write) {
        EnsureCurrent();
        if (n < 1 || std::size_t(n) > entries_.size()) return;
        valid_ = false;  // until the files hold what the bytes now hold
        bytes_.erase(std::size_t(n - 1) * kRecordSize, kRecordSize);
        const int offset = EntryRecord::Layout()[43].offset;
        for (std::size_t k = 0; k < entries_.size() - 1; ++k)
            WriteLittleEndian32(std::uint32_t(k + 1), &bytes_[k * kRecordSize + std::size_t(offset)]);
        write(bytes_);
        // Rotated out rather than erased: swapping texts moves pointers, while assigning over
        // them would visit every text that moves.
        std::rotate(entries_.begin() + (n - 1), entries_.begin() + n, entries_.end());
        entries_.pop_back();
        for (std::size_t k = 0; k < entries_.size(); ++k) entries_[k].自分_Rec = std::int32_t(k + 1);
        CloseHeldFile();
        heldFd_ = ::open(stamp_.path.c_str(), O_RDONLY | O_CLOEXEC);
        stamp_ = StampOf(stamp_.path);
        valid_ = heldFd_ >= 0 && stamp_.exists;
        Log({EntryChange::Removed, n});
    }

    void Forget() {
        CloseHeldFile();
        valid_ = false;
        std::string().swap(bytes_);
        std::vector<CopiedEntry>().swap(entries_);
    }

    const std::vector<CopiedEntry>& entries() const { return entries_; }
    const std::string& bytes() const { return bytes_; }
    int reads() const { return reads_; }
    std::uint64_t generation() const { return generation_; }

    std::optional<std::vector<EntryChange>> ChangesSince(std::uint64_t generation) const {
        if (generation < logStart_ || generation > generation_) return std::nullopt;
        std::vector<EntryChange> changes;
        for (const auto& [at, change] : log_)
            if (at > generation) changes.push_back(change);
        return changes;
    }

private:
    void ReadWholeRecords(int fd, std::size_t size, const std::string& path) {
        bytes_.reserve(std::max(size, kRoomForEntries * kRecordSize));
        bytes_.resize(size - size % kRecordSize);
        std::size_t done = 0;
        while (done < bytes_.size()) {
            const ssize_t n = ::pread(fd, bytes_.data() + done, bytes_.size() - done, off_t(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw FailureFromErrno(errno, path);
            if (n == 0) break;
            done += std::size_t(n);
        }
        bytes_.resize(done - done % kRecordSize);
    }

    // The file the copy was read from stays open, so no file put in its place later can take
    // over its inode number and pass for it.
    void CloseHeldFile() {
        if (heldFd_ >= 0) ::close(heldFd_);
        heldFd_ = -1;
    }

    void Log(const EntryChange& change) {
        log_.emplace_back(++generation_, change);
        if (log_.size() > kKeptChanges) {
            logStart_ = log_.front().first;
            log_.pop_front();
        }
    }

    std::string bytes_;
    std::vector<CopiedEntry> entries_;
    FileStamp stamp_;
    int heldFd_ = -1;
    bool valid_ = false;
    int reads_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t logStart_ = 0;  // every change after this generation is in the log
    std::deque<std::pair<std::uint64_t, EntryChange>> log_;
};

EntryCopy& Copy() {
    static EntryCopy copy;
    return copy;
}

}  // namespace

const std::vector<CopiedEntry>& Entries() {
    Copy().EnsureCurrent();
    return Copy().entries();
}

const std::string& EntryFileBytes() {
    Copy().EnsureCurrent();
    return Copy().bytes();
}

EntryRecord EntryRecordOf(std::int32_t n) {
    const std::string& bytes = EntryFileBytes();
    if (n < 1 || std::size_t(n) > bytes.size() / kRecordSize) throw Failure(kBadRecordNumber);
    return DecodeEntryRecords(std::string_view(bytes).substr(std::size_t(n - 1) * kRecordSize, kRecordSize)).front();
}

int EntryFileReads() { return Copy().reads(); }

std::uint64_t EntriesGeneration() {
    Copy().EnsureCurrent();
    return Copy().generation();
}

std::optional<std::vector<EntryChange>> EntryChangesSince(std::uint64_t generation) {
    Copy().EnsureCurrent();
    return Copy().ChangesSince(generation);
}

EntryChangePlan PlanEntryChanges(const std::vector<EntryChange>& changes, std::int32_t shown) {
    EntryChangePlan plan;
    std::vector<std::int32_t>& appended = plan.appended;    // numbered as they stand
    std::vector<std::int32_t>& rewritten = plan.rewritten;  // rows the list has, numbered as they stand
    const auto drop = [](std::vector<std::int32_t>& numbers, std::int32_t removed) {
        std::erase(numbers, removed);
        for (std::int32_t& n : numbers)
            if (n > removed) --n;
    };
    for (const EntryChange& change : changes) {
        const std::int32_t n = change.record;
        switch (change.kind) {
        case EntryChange::Appended: appended.push_back(n); break;
        case EntryChange::Rewritten:
            if (n <= shown && std::find(rewritten.begin(), rewritten.end(), n) == rewritten.end()) rewritten.push_back(n);
            break;
        case EntryChange::Removed:
            if (n <= shown) {
                plan.removed.push_back(n);
                --shown;
            }
            drop(appended, n);
            drop(rewritten, n);
            break;
        }
    }
    std::sort(appended.begin(), appended.end());
    return plan;
}

void PrepareEntryWrite() { Copy().EnsureCurrent(); }

void NoteEntryWritten(std::int32_t n, const std::string& bytes) { Copy().Written(n, bytes); }

void RemoveEntry(std::int32_t n, const std::function<void(const std::string&)>& write) {
    try {
        Copy().Remove(n, write);
    } catch (...) {
        Copy().Forget();
        throw;
    }
}

void ForgetEntries() { Copy().Forget(); }

}  // namespace tavelin
