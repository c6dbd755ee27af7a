#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

namespace tavelin {

namespace {

constexpr std::size_t kRandomLength = 6;
constexpr int kMostLinks = 40;  // as the kernel follows at most
constexpr std::string_view kRecordHeader = "tavelin-set 1";
constexpr std::string_view kRecordEnd = "end";

std::function<int(WriteStep, const std::string&)>& Hook() {
    static std::function<int(WriteStep, const std::string&)> hook;
    return hook;
}

FileSystemFeatures& Features() {
    static FileSystemFeatures features;
    return features;
}

// Raises the failure a test wants `step` on `path` to fail with.
void RunStep(WriteStep step, const std::string& path) {
    if (const int error = InjectedWriteFailure(step, path)) throw FailureFromErrno(error, path);
}

// Raises the failure of a system call that failed on `path` (errno is set), unless `ok`.
void Check(bool ok, const std::string& path) {
    if (!ok) throw FailureFromErrno(errno, path);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRandomCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// True when `name` is `target`, `suffix` and six random letters and digits.
bool IsOwnNameFor(std::string_view name, std::string_view target, std::string_view suffix) {
    const std::size_t prefix = target.size() + suffix.size();
    return !target.empty() && name.size() == prefix + kRandomLength && name.substr(0, target.size()) == target &&
           name.substr(target.size(), suffix.size()) == suffix &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(), IsRandomCharacter);
}

// True when `path` lies beside `target` and bears its name followed by `suffix` and six random
// characters: a name only this program gives, for that file.
bool IsOwnPathFor(const std::string& path, const std::string& target, std::string_view suffix) {
    return FolderOf(path) == FolderOf(target) && IsOwnNameFor(NameOf(path), NameOf(target), suffix);
}

// A new name for `path`: `path`, `suffix` and six random letters and digits.
std::string OwnNameFor(const std::string& path, std::string_view suffix) {
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string name = path + std::string(suffix);
    for (std::size_t i = 0; i < kRandomLength; ++i) name += kCharacters[pick(random)];
    return name;
}

// The file an own file named `name` (its name, `suffix` and six random characters) belongs to,
// or nothing when `name` is no such name.
std::optional<std::string_view> OwnFileTarget(std::string_view name, std::string_view suffix) {
    const std::size_t marker = name.rfind(suffix);
    if (marker == std::string_view::npos || marker == 0) return std::nullopt;
    const std::string_view target = name.substr(0, marker);
    if (!IsOwnNameFor(name, target, suffix)) return std::nullopt;
    return target;
}

// One entry of a folder.
struct FolderEntry {
    std::string path;
    std::string name;
    unsigned char type;  // as the listing gives it

    // Taken from the listing, so that a folder of thousands of saved sides costs no call per
    // file; asked of the file system only where the listing does not tell.
    bool IsLink() const {
        if (type != DT_UNKNOWN) return type == DT_LNK;
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
};

// Calls fn(entry) for every entry of `folder` but "." and "..".
template <typename Fn>
void ForEachEntry(const std::string& folder, Fn fn) {
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    DIR* dir = ::opendir(base.c_str());
    if (dir == nullptr) return;
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name(entry->d_name);
        if (name != "." && name != "..") entries.push_back({base + "/" + name, name, entry->d_type});
    }
    ::closedir(dir);
    for (const FolderEntry& entry : entries) fn(entry);
}

// Removes `path` when it is a regular file (never a folder, nor a link someone put there).
void RemoveFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

// The errors of a file system that has no hard links (FAT, exFAT, some network shares).
bool LacksHardLinks(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// The errors of a file system that cannot refuse to replace a file in a rename.
bool LacksExclusiveRename(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

int Link(const std::string& from, const std::string& to) {
    if (!Features().hardLinks) {
        errno = EPERM;
        return -1;
    }
    return ::link(from.c_str(), to.c_str());
}

int RenameExclusively(const std::string& from, const std::string& to) {
    if (!Features().exclusiveRename) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

// Gives the complete file `from` the name `to`, which must not be taken: refused with EEXIST
// when it is. Where the file system can neither refuse in the rename nor link, a check just
// before the rename is what it allows; the single-instance lock keeps other runs out.
void RenameToFreeName(const std::string& from, const std::string& to, const std::string& path) {
    if (RenameExclusively(from, to) == 0) return;
    Check(LacksExclusiveRename(errno), path);
    if (Link(from, to) == 0) {
        ::unlink(from.c_str());
        return;
    }
    Check(LacksHardLinks(errno), path);
    if (Exists(to)) throw FailureFromErrno(EEXIST, path);
    Check(std::rename(from.c_str(), to.c_str()) == 0, path);
}

// Forces the folder `folder` to disk; `path` names the file written there in a failure.
void SyncFolder(const std::string& folder, const std::string& path) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(fd >= 0, path);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    Check(synced, path);
}

// The folders a set writes into, open from the first step to the last. A failure names the
// file, so that a missing folder reads as one.
class OpenFolders {
public:
    void Open(const std::string& file) {
        const std::string folder = FolderOf(file);
        for (const Folder& open : folders_)
            if (open.path == folder) return;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Check(fd >= 0, file);
        folders_.push_back({folder, fd});
    }
    ~OpenFolders() {
        for (const Folder& folder : folders_) ::close(folder.fd);
    }
    OpenFolders() = default;
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;

    // Forces the folders' entries to disk, unless the set is only a scratch file nothing reads
    // (`force` false). The files are in place already: a failure here changes nothing of what
    // they hold, so it is not the write's failure.
    void Sync(const std::string& path, bool force) const {
        if (InjectedWriteFailure(WriteStep::SyncFolder, path) != 0 || !force) return;
        for (const Folder& folder : folders_) ::fsync(folder.fd);
    }

private:
    struct Folder {
        std::string path;
        int fd;
    };
    std::vector<Folder> folders_;
};

// One file of a set on its way into place.
struct Staged {
    const FileWrite* file;
    std::string target;          // the file written: file->path, or the file its links name
    std::optional<mode_t> mode;  // of the file it replaces; none when there is none
    std::string temp;            // the temp file, until renamed
    std::string kept;            // the replaced file's old content, until the set is in place
};

// The permission bits of the file `staged` is to replace, after proving it may be written; none
// when there is no such file. A file made anew takes the bits the user's umask gives.
std::optional<mode_t> ModeOfTarget(const Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::OpenTarget, path);
    if (!staged.file->replace) {
        if (Exists(staged.target)) throw FailureFromErrno(EEXIST, path);
        return std::nullopt;
    }
    const int fd = ::open(staged.target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    Check(fd >= 0, path);
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    Check(ok, path);
    return st.st_mode & 07777;
}

// Makes a file of the program's own beside `beside`, named after it with `suffix`, with
// permission bits `mode` (the umask's when none), writes `bytes` into it and, when `sync`,
// forces it to disk; returns its name. A failure names `path`, the file the user knows, and
// leaves no such file.
std::string WriteOwnFile(const std::string& beside, std::string_view suffix, const std::string& path, std::string_view bytes,
                         std::optional<mode_t> mode, bool sync) {
    RunStep(WriteStep::Create, path);
    std::string name;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        name = OwnNameFor(beside, suffix);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    Check(fd >= 0, path);
    try {
        if (mode) Check(::fchmod(fd, *mode) == 0, path);
        WriteAllAt(fd, 0, bytes, path);
        if (sync) {
            RunStep(WriteStep::Sync, path);
            Check(::fsync(fd) == 0, path);
        }
        const int closed = ::close(fd);
        fd = -1;
        Check(closed == 0, path);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(name.c_str());
        throw;
    }
    return name;
}

// Keeps the old content of the file `staged` replaces under the name staged.kept: a second
// link to it, or, where the file system has no hard links, a copy forced to disk first. A
// failure leaves no kept file and clears the name.
void KeepOld(Staged& staged) {
    const std::string& path = staged.file->path;
    try {
        RunStep(WriteStep::KeepOld, path);
        if (Link(staged.target, staged.kept) == 0) return;
        Check(LacksHardLinks(errno), path);
        const std::string copy = WriteOwnFile(staged.target, kTempSuffix, path, ReadWholeFile(staged.target), staged.mode, true);
        try {
            RenameToFreeName(copy, staged.kept, path);
        } catch (...) {
            ::unlink(copy.c_str());
            throw;
        }
    } catch (...) {
        staged.kept.clear();
        throw;
    }
}

void Place(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::Rename, path);
    if (!staged.file->replace) {
        RenameToFreeName(staged.temp, staged.target, path);
    } else {
        if (!staged.file->sync && staged.mode) Check(::unlink(staged.target.c_str()) == 0 || errno == ENOENT, path);
        Check(std::rename(staged.temp.c_str(), staged.target.c_str()) == 0, path);
    }
    staged.temp.clear();
}

// Gives a file placed before a failure its old content back, or removes it when it is new.
// False when that could not be done.
bool PutBack(const Staged& staged) {
    if (InjectedWriteFailure(WriteStep::PutBack, staged.file->path) != 0) return false;
    if (!staged.kept.empty()) return std::rename(staged.kept.c_str(), staged.target.c_str()) == 0;
    return ::unlink(staged.target.c_str()) == 0 || errno == ENOENT;
}

// The record of a set: for every file, its target, its temp file and its kept file (empty when
// the file is new or last), each ended by NUL, between a header and an end mark.
std::string SetRecordBytes(const std::vector<Staged>& set) {
    std::string bytes = std::string(kRecordHeader) + '\0';
    for (const Staged& staged : set) bytes += staged.target + '\0' + staged.temp + '\0' + staged.kept + '\0';
    return bytes + std::string(kRecordEnd) + '\0';
}

// Records the set beside its first file, as that file is named, and forces the record and its
// folder to disk: from then on, the next start finds it whatever a crash leaves. Returns the
// record's name.
std::string WriteSetRecord(const std::vector<Staged>& set) {
    const std::string& first = set.front().file->path;
    RunStep(WriteStep::RecordSet, first);
    const std::string record = WriteOwnFile(first, kSetRecordSuffix, first, SetRecordBytes(set), 0600, true);
    try {
        SyncFolder(FolderOf(record), first);
    } catch (...) {
        ::unlink(record.c_str());
        throw;
    }
    return record;
}

// Puts back the files placed before a failure, last first, and removes what the set made: its
// kept files that went back or were not needed, its record, its temp files. A kept file that
// could not go back stays and is named. The record goes before the temp files: while it is
// there, the last file's temp file tells the next start that the set was not completed.
std::vector<std::string> Undo(std::vector<Staged>& set, std::size_t placed, const std::string& record) {
    std::vector<std::string> stranded;
    while (placed > 0) {
        Staged& staged = set[--placed];
        if (PutBack(staged))
            staged.kept.clear();
        else if (!staged.kept.empty())
            stranded.push_back(staged.kept);
    }
    for (const Staged& staged : set)
        if (!staged.kept.empty() && std::find(stranded.begin(), stranded.end(), staged.kept) == stranded.end())
            ::unlink(staged.kept.c_str());
    if (!record.empty()) ::unlink(record.c_str());
    for (const Staged& staged : set)
        if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
    return stranded;
}

// Removes what a completed set no longer needs: its kept files, then its record.
void EndSet(const std::vector<Staged>& set, const std::string& record) {
    if (record.empty() || InjectedWriteFailure(WriteStep::EndSet, set.front().file->path) != 0) return;
    for (const Staged& staged : set)
        if (!staged.kept.empty()) ::unlink(staged.kept.c_str());
    ::unlink(record.c_str());
}

// The files of a set as its record lists them; empty when the record is not whole or names a
// file that is not one of the program's own for its target: then the set never began, since its
// files are renamed only once the record is whole on disk.
std::vector<Staged> ParseSetRecord(const std::string& bytes) {
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string::npos) return {};
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() < 2 + 3 * 2 || (fields.size() - 2) % 3 != 0 || fields.front() != kRecordHeader ||
        fields.back() != kRecordEnd)
        return {};
    std::vector<Staged> set;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 3) {
        Staged staged{nullptr, fields[i], std::nullopt, fields[i + 1], fields[i + 2]};
        if (!staged.target.starts_with('/') || !IsOwnPathFor(staged.temp, staged.target, kTempSuffix) ||
            (!staged.kept.empty() && !IsOwnPathFor(staged.kept, staged.target, kKeptSuffix)))
            return {};
        set.push_back(staged);
    }
    return set;
}

// What could not be made whole: the kept files that could not go back, and why.
struct Stranded {
    std::vector<std::string> kept;
    std::string target;  // the first file that could not go back
    int error = 0;
};

// Makes the set recorded in `bytes` whole: when its last file's temp file is gone, that file
// was renamed and the set is complete, so what it kept goes; otherwise every file gets its old
// content back, a new one is removed, and the temp files go. The record `record` goes before
// the temp files, as in Undo.
void CompleteCutSet(const std::string& record, const std::string& bytes, Stranded& stranded) {
    const std::vector<Staged> set = ParseSetRecord(bytes);
    std::vector<std::string> stay;
    const bool completed = !set.empty() && !Exists(set.back().temp);
    for (std::size_t i = 0; i + 1 < set.size() && !completed; ++i) {
        const Staged& staged = set[i];
        if (!staged.kept.empty()) {
            if (Exists(staged.kept) && std::rename(staged.kept.c_str(), staged.target.c_str()) != 0) {
                if (stranded.target.empty()) stranded = {{}, staged.target, errno};
                stay.push_back(staged.kept);
            }
        } else if (!Exists(staged.temp)) {
            RemoveFile(staged.target);  // renamed into place from the temp file the record names
        }
    }
    for (const Staged& staged : set)
        if (!staged.kept.empty() && std::find(stay.begin(), stay.end(), staged.kept) == stay.end()) RemoveFile(staged.kept);
    ::unlink(record.c_str());
    for (const Staged& staged : set) RemoveFile(staged.temp);
    stranded.kept.insert(stranded.kept.end(), stay.begin(), stay.end());
}

}  // namespace

void SetWriteFailureForTests(std::function<int(WriteStep, const std::string&)> hook) { Hook() = std::move(hook); }

int InjectedWriteFailure(WriteStep step, const std::string& path) { return Hook() ? Hook()(step, path) : 0; }

void SetFileSystemForTests(FileSystemFeatures features) { Features() = features; }

void WriteAllAt(int fd, long long offset, std::string_view bytes, const std::string& path) {
    std::size_t end = bytes.size();
    const int injected = InjectedWriteFailure(WriteStep::Write, path);
    if (injected) end /= 2;  // a write that fails part of the way
    for (std::size_t done = 0; done < end;) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, end - done, off_t(offset + (long long)done));
        if (n < 0 && errno == EINTR) continue;
        Check(n >= 0, path);
        done += std::size_t(n);
    }
    if (injected) throw FailureFromErrno(injected, path);
}

std::string ResolvedPath(const std::string& path) {
    std::string at = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
        Check(n >= 0, path);
        if (std::size_t(n) == sizeof target) throw FailureFromErrno(ENAMETOOLONG, path);
        const std::string named(target, std::size_t(n));
        // A relative link is read from the link's own folder; the kernel resolves any ".." in it.
        at = named.starts_with('/') ? named : FolderOf(at) + "/" + named;
    }
    throw FailureFromErrno(ELOOP, path);
}

void WriteFilesAtomically(std::initializer_list<FileWrite> files) {
    if (files.size() == 0) return;
    std::vector<Staged> set;
    for (const FileWrite& file : files) {
        set.push_back({&file, ResolvedPath(file.path), std::nullopt, {}, {}});
        RemoveLeftoverTempFiles(set.back().target);
    }
    OpenFolders folders;
    RunStep(WriteStep::OpenFolder, set.front().file->path);
    for (const Staged& staged : set) folders.Open(staged.target);
    if (set.size() > 1) folders.Open(set.front().file->path);  // where the set is recorded
    std::string record;
    std::size_t placed = 0;
    try {
        for (Staged& staged : set) staged.mode = ModeOfTarget(staged);
        for (Staged& staged : set)
            staged.temp =
                WriteOwnFile(staged.target, kTempSuffix, staged.file->path, staged.file->bytes, staged.mode, staged.file->sync);
        if (set.size() > 1) {
            for (std::size_t i = 0; i + 1 < set.size(); ++i)
                if (set[i].mode) set[i].kept = OwnNameFor(set[i].target, kKeptSuffix);
            record = WriteSetRecord(set);
            for (std::size_t i = 0; i + 1 < set.size(); ++i)
                if (!set[i].kept.empty()) KeepOld(set[i]);
        }
        for (; placed < set.size(); ++placed) Place(set[placed]);
    } catch (Failure& failure) {
        failure.KeepingOldContentIn(Undo(set, placed, record));
        throw;
    } catch (...) {
        Undo(set, placed, record);
        throw;
    }
    EndSet(set, record);
    folders.Sync(set.front().file->path, std::any_of(set.begin(), set.end(), [](const Staged& staged) { return staged.file->sync; }));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) { WriteFilesAtomically({{path, bytes}}); }

void CreateFileAtomically(const std::string& path, std::string_view bytes) {
    WriteFilesAtomically({{path, bytes, false}});
}

std::optional<Failure> CompleteCutSets(const std::string& folder) {
    Stranded stranded;
    ForEachEntry(folder, [&](const FolderEntry& entry) {
        if (!OwnFileTarget(entry.name, kSetRecordSuffix)) return;
        struct stat st {};
        if (::lstat(entry.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        try {
            CompleteCutSet(entry.path, ReadWholeFile(entry.path), stranded);
        } catch (const Failure&) {
            // A record that cannot be read stays for a later start.
        }
    });
    if (stranded.kept.empty()) return std::nullopt;
    Failure failure = FailureFromErrno(stranded.error, stranded.target);
    failure.KeepingOldContentIn(stranded.kept);
    return failure;
}

bool IsTempFileNameFor(std::string_view name, std::string_view target) { return IsOwnNameFor(name, target, kTempSuffix); }

void RemoveLeftoverTempFiles(const std::string& path) {
    const std::string target = NameOf(path);
    RemoveLeftoverTempFilesIn(FolderOf(path), [&](std::string_view name) { return name == target; });
}

void RemoveLeftoverTempFilesIn(const std::string& folder, const std::function<bool(std::string_view name)>& writtenHere) {
    std::vector<std::string> links;
    ForEachEntry(folder, [&](const FolderEntry& entry) {
        if (const std::optional<std::string_view> target = OwnFileTarget(entry.name, kTempSuffix)) {
            if (writtenHere(*target)) RemoveFile(entry.path);
        } else if (writtenHere(entry.name) && entry.IsLink()) {
            links.push_back(entry.path);
        }
    });
    // A symlinked file is rewritten beside the file it names.
    for (const std::string& link : links) {
        try {
            RemoveLeftoverTempFiles(ResolvedPath(link));
        } catch (const Failure&) {
            // A link that cannot be followed leaves nothing of ours to remove.
        }
    }
}

void RemoveIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FailureFromErrno(errno, path);
}

std::string ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FailureFromErrno(errno, path);
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            throw FailureFromErrno(error, path);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

}  // namespace tavelin
