// Whole-file rewrites killed at random instants: a child process rewrites a full entry file or
// the settings file and is killed with SIGKILL while it writes. After every kill the file holds
// exactly its old or its new bytes; after every rewrite that finishes, no temp file is left.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "data/entry_delete.h"
#include "data/entry_record.h"
#include "data/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFullEntryFile = 32767;
constexpr int kKillsWanted = 100;
constexpr int kMostRounds = 1000;

// A program folder in memory when there is room for a few full entry files: what is tested is
// the kills, not the disk, whose syncs would only make the test slow.
class CrashFolder {
public:
    CrashFolder() : dir_(Template()) {
        SetProgramFolderForTests(dir_.path().toStdString());
        MakeFolders(DataFolder());
    }
    ~CrashFolder() {
        OpenFiles().CloseAll();
        SetProgramFolderForTests("");
    }

private:
    static QString Template() {
        struct statvfs fs {};
        if (statvfs("/dev/shm", &fs) == 0 && fs.f_bavail * fs.f_frsize > 256ull * 1024 * 1024 && access("/dev/shm", W_OK) == 0)
            return QStringLiteral("/dev/shm/tavelin-crash-XXXXXX");
        return QDir::tempPath() + QStringLiteral("/tavelin-crash-XXXXXX");
    }
    QTemporaryDir dir_;
};

// The bytes of a file, mapped rather than read: a full entry file is compared after every kill.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            size_ = static_cast<std::size_t>(st.st_size);
            data_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        if (fd >= 0) close(fd);
    }
    ~MappedFile() {
        if (data_ != MAP_FAILED && data_ != nullptr) munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::string_view bytes() const {
        return data_ == MAP_FAILED || data_ == nullptr ? std::string_view() : std::string_view(static_cast<const char*>(data_), size_);
    }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

bool TempFileLeft(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string target = path.substr(slash + 1);
    for (const QString& name : QDir(QString::fromStdString(path.substr(0, slash))).entryList(QDir::Files | QDir::Hidden))
        if (IsTempFileNameFor(name.toStdString(), target)) return true;
    return false;
}

// Sees, through inotify, when a rewrite creates the temp file of a target and when it renames
// it into place.
class TempWatch {
public:
    explicit TempWatch(const std::string& path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), target_(path.substr(path.rfind('/') + 1)) {
        inotify_add_watch(fd_, path.substr(0, path.rfind('/')).c_str(), IN_CREATE | IN_MOVED_FROM);
    }
    ~TempWatch() { close(fd_); }
    TempWatch(const TempWatch&) = delete;
    TempWatch& operator=(const TempWatch&) = delete;

    bool WaitForCreate() { return WaitFor(created_); }
    bool WaitForRename() { return WaitFor(renamed_); }
    // Forgets what was seen: the next rewrite begins.
    void Reset() {
        Read();
        created_ = renamed_ = false;
    }

private:
    void Read() {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && IsTempFileNameFor(event->name, target_)) {
                    if (event->mask & IN_CREATE) created_ = true;
                    if (event->mask & IN_MOVED_FROM) renamed_ = true;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
    bool WaitFor(const bool& seen) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (Read(); !seen && Clock::now() < deadline; Read()) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, 1);
        }
        return seen;
    }
    int fd_;
    std::string target_;
    bool created_ = false;
    bool renamed_ = false;
};

// One rewrite: what the child does, and whether given bytes are those it writes.
struct Rewrite {
    std::function<void()> write;
    std::function<bool(std::string_view)> IsNew;
};

pid_t StartChild(const std::function<void()>& write) {
    OpenFiles().CloseAll();
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            write();
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }
    return pid;
}

// Waits for the child, killing it first at `killAt` when that is given. True when the kill
// ended it.
bool EndChild(pid_t pid, std::optional<Clock::time_point> killAt) {
    if (killAt) {
        // Slept, but the last stretch spun: a sleep does not wake precisely enough.
        const auto spin = std::chrono::microseconds(300);
        if (*killAt - Clock::now() > spin) std::this_thread::sleep_until(*killAt - spin);
        while (Clock::now() < *killAt) {}
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the rewrite failed in the child";
    }
    return WIFSIGNALED(status);
}

struct Figures {
    int kills = 0;
    int beforeTheWrite = 0;  // old bytes and no temp file yet
    int duringTheWrite = 0;  // old bytes and a temp file left
    int afterTheRename = 0;  // new bytes
    int finished = 0;        // rounds whose child ended before its kill
    double writeMs = 0;      // from the temp file's creation to its rename, undisturbed
    double totalMs = 0;

    std::string Text() const {
        char text[200];
        std::snprintf(text, sizeof text,
                      "%d kills: %d before the write began, %d during the write, %d after the rename, "
                      "%d rewrites finished first; a write takes %.2f ms; %.1f s in all",
                      kills, beforeTheWrite, duringTheWrite, afterTheRename, finished, writeMs, totalMs / 1000);
        return text;
    }
};

// What changes when anything writes to a file or puts another in its place. While it stays
// the same, the file's bytes have not changed, and they need not be compared.
struct Stamp {
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{}, changed{};
    explicit Stamp(const std::string& path) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) return;
        inode = st.st_ino;
        size = st.st_size;
        modified = st.st_mtim;
        changed = st.st_ctim;
    }
    bool operator==(const Stamp& o) const {
        return inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

// Where the kill instants of KillRewrites are counted from. A write that lasts long enough is
// seen to begin (its temp file is created) in time. One of microseconds is over before the
// watch sees it begin, so its kills are counted from the child's start, after a lead that
// follows where they land: longer after a kill that came before the write began, shorter after
// one that came after the rename, so that they keep landing around the write.
enum class KillsCounted { FromTheTempFile, FromTheStart };

// Rewrites `path` as `prepare` says, over and over. Each child is killed at an instant drawn
// evenly from the time a write takes (at least `shortestWrite`) and a tenth more, counted as
// `counted` says, until there have been a hundred kills and `killsDuringTheWriteWanted` of them
// have landed during the write itself.
Figures KillRewrites(const std::string& path, const std::function<Rewrite(std::string_view current)>& prepare,
                     KillsCounted counted, Clock::duration shortestWrite, int killsDuringTheWriteWanted) {
    const auto testStarted = Clock::now();
    Figures figures;
    TempWatch watch(path);
    Clock::duration lead{};  // from the child's start to its write, as KillsCounted::FromTheStart sees it
    // The file as it was before the round: a mapping keeps its bytes when another file takes
    // its place.
    auto current = std::make_unique<MappedFile>(path);
    Stamp stamp(path);
    auto undisturbed = [&] {
        const Rewrite rewrite = prepare(current->bytes());
        watch.Reset();
        const auto started = Clock::now();
        const pid_t pid = StartChild(rewrite.write);
        EXPECT_TRUE(watch.WaitForCreate());
        const auto created = Clock::now();
        EXPECT_TRUE(watch.WaitForRename());
        const auto took = Clock::now() - created;
        EndChild(pid, std::nullopt);
        lead = created - started;
        current = std::make_unique<MappedFile>(path);
        stamp = Stamp(path);
        EXPECT_TRUE(rewrite.IsNew(current->bytes()));
        EXPECT_FALSE(TempFileLeft(path)) << "a finished rewrite left its temp file";
        return std::max(took, shortestWrite);
    };
    const auto writeTime = undisturbed();
    figures.writeMs = std::chrono::duration<double, std::milli>(writeTime).count();

    std::mt19937 random(13);
    std::uniform_real_distribution<double> spread(0.0, 1.1);
    while ((figures.kills < kKillsWanted || figures.duringTheWrite < killsDuringTheWriteWanted) &&
           figures.kills < kMostRounds) {
        const Rewrite rewrite = prepare(current->bytes());
        watch.Reset();
        const auto started = Clock::now();
        const pid_t pid = StartChild(rewrite.write);
        const auto into = std::chrono::duration_cast<Clock::duration>(writeTime * spread(random));
        const bool fromTheStart = counted == KillsCounted::FromTheStart;
        const bool created = fromTheStart || watch.WaitForCreate();
        const bool killed = EndChild(pid, fromTheStart ? started + lead + into : Clock::now() + into);
        ++figures.kills;
        const bool tempLeft = TempFileLeft(path);
        const bool untouched = Stamp(path) == stamp;
        auto file = untouched ? nullptr : std::make_unique<MappedFile>(path);
        const auto step = writeTime / 4;
        if (!created || !killed) {
            ++figures.finished;
            lead = std::max(Clock::duration::zero(), lead - step);
            EXPECT_TRUE(file && rewrite.IsNew(file->bytes()));
            EXPECT_FALSE(tempLeft) << "a finished rewrite left its temp file";
        } else if (untouched && !tempLeft) {
            EXPECT_TRUE(fromTheStart) << "killed after its temp file was seen, yet none is left";
            ++figures.beforeTheWrite;
            lead += step;
        } else if (untouched) {
            ++figures.duringTheWrite;
        } else if (rewrite.IsNew(file->bytes())) {
            ++figures.afterTheRename;
            lead = std::max(Clock::duration::zero(), lead - step);
        } else {
            ADD_FAILURE() << "after kill " << figures.kills << " the file is neither its old nor its new bytes ("
                          << file->bytes().size() << " bytes)";
            break;
        }
        if (file) {
            current = std::move(file);
            stamp = Stamp(path);
        }
    }
    // The next rewrite removes what the kills left.
    undisturbed();
    figures.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - testStarted).count();
    EXPECT_GE(figures.duringTheWrite, killsDuringTheWriteWanted) << figures.Text();
    return figures;
}

// A full entry file, and the same less its first record with the others renumbered: what the
// entry delete makes of it. Kept as files beside the data folder and mapped, so that the
// process that forks a child for every kill stays small.
std::pair<std::string, std::string> WriteFullEntryFileAndItsFirstDeleted(const std::string& folder) {
    std::string full;
    std::mt19937 random(7);
    EntryRecord r;
    for (int n = 1; n <= kFullEntryFile; ++n) {
        r.AddressLine[1] = "〒100-" + std::to_string(random() % 10000);
        r.懸賞名懸賞 = "懸賞 " + std::to_string(n);
        r.自分_Rec = n;
        full += EncodeEntryRecord(r);
    }
    std::string deleted = full.substr(EntryRecord::kSize);
    const std::size_t ownNumber = EntryRecord::Layout()[43].offset;
    for (std::size_t k = 0; k * EntryRecord::kSize < deleted.size(); ++k)
        for (std::size_t b = 0; b < 4; ++b)
            deleted[k * EntryRecord::kSize + ownNumber + b] = static_cast<char>(((k + 1) >> (8 * b)) & 0xFF);
    const std::pair<std::string, std::string> paths{folder + "full.dat", folder + "deleted.dat"};
    WriteFileAtomically(paths.first, full);
    WriteFileAtomically(paths.second, deleted);
    return paths;
}

// The entry file goes back and forth between the full file and the same less its first
// record: every tenth time by the entry delete itself, otherwise by the rewrite it ends with.
TEST(RewriteCrash, AKilledEntryFileRewriteLeavesItOldOrNewAndTheNextWriteCleansUp) {
    CrashFolder folder;
    const std::string path = DataFolder() + "応募実績DB.dat";
    const auto images = WriteFullEntryFileAndItsFirstDeleted(AddBackslash(ProgramFolder()));
    const MappedFile fullFile(images.first);
    const MappedFile deletedFile(images.second);
    const std::string_view full = fullFile.bytes();
    const std::string_view deleted = deletedFile.bytes();
    WriteFileAtomically(path, full);
    int round = 0;
    const Figures figures = KillRewrites(
        path,
        [&](std::string_view current) {
            const bool isFull = current.size() == full.size();  // the file is always one of the two
            const std::string_view next = isFull ? deleted : full;
            auto isNew = [next](std::string_view bytes) { return bytes == next; };
            if (isFull && round++ % 10 == 0) return Rewrite{[] { DeleteEntryRecord(1); }, isNew};
            return Rewrite{[&path, next] { WriteFileAtomically(path, next); }, isNew};
        },
        KillsCounted::FromTheTempFile, Clock::duration::zero(), kKillsWanted);
    std::printf("entry file of %d records: %s\n", kFullEntryFile, figures.Text().c_str());
}

TEST(RewriteCrash, AKilledSettingsWriteLeavesTheFileOldOrNewAndTheNextWriteCleansUp) {
    CrashFolder folder;
    SettingsValues values = DefaultSettings();
    values.ReplacementTerm = "ロードバイク";
    values.SelectedPostcardFile = "F0042.rtf";
    WriteSettingsFile(values);
    const Figures figures = KillRewrites(
        SettingsFilePath(),
        [&](std::string_view) {
            ++values.CurrentEntryNumber;  // every rewrite changes the file
            // Written with the time of the write, to the minute: either minute of the round.
            std::vector<std::string> newBytes;
            for (int minute : {0, 1}) {
                const QDateTime at = QDateTime::currentDateTime().addSecs(60 * minute);
                newBytes.push_back(FormatSettingsFile(values, at.toString(QStringLiteral("yyyy/MM/dd hh:mm")).toStdString()));
            }
            return Rewrite{[v = values] { WriteSettingsFile(v); },
                           [newBytes](std::string_view bytes) { return bytes == newBytes[0] || bytes == newBytes[1]; }};
        },
        // Writing ten lines takes microseconds, less than the watch takes to see it begin, and
        // the kills spread over a little more than that, so fewer need to land during the write.
        KillsCounted::FromTheStart, std::chrono::microseconds(300), 20);
    std::printf("settings file: %s\n", figures.Text().c_str());
}

}  // namespace
}  // namespace tavelin
