#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "platform/failure.h"

namespace tavelin {

namespace {

constexpr std::size_t kRandomLength = 6;

std::function<int(WriteStep, const std::string&)>& Hook() {
    static std::function<int(WriteStep, const std::string&)> hook;
    return hook;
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

bool IsRandomCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A new temp name for `path`: its name, kTempSuffix and six random letters and digits.
std::string TempNameFor(const std::string& path) {
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string name = path + std::string(kTempSuffix);
    for (std::size_t i = 0; i < kRandomLength; ++i) name += kCharacters[pick(random)];
    return name;
}

// Calls fn(name) for every entry of `folder` but "." and "..".
template <typename Fn>
void ForEachName(const std::string& folder, Fn fn) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) fn(name);
}

void RemoveFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

// The folder of the file `path` being written, open from the first step to the last. A failure
// names the file, so that a missing folder reads as one.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& path) : path_(FolderOf(path)) {
        RunStep(WriteStep::OpenFolder, path);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Check(fd_ >= 0, path);
    }
    ~OpenFolder() { ::close(fd_); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // Forces the folder's entries to disk. The files are in place already: a failure here
    // changes nothing of what they hold, so it is not the write's failure.
    void Sync() const {
        if (InjectedWriteFailure(WriteStep::SyncFolder, path_) == 0) ::fsync(fd_);
    }

private:
    std::string path_;
    int fd_ = -1;
};

// The permission bits of the file `path` is to replace, after proving it may be written; none
// when there is no such file. A file made anew takes the bits the user's umask gives.
std::optional<mode_t> ModeOfTarget(const FileWrite& file) {
    RunStep(WriteStep::OpenTarget, file.path);
    if (!file.replace) {
        struct stat st {};
        if (::lstat(file.path.c_str(), &st) == 0) throw FailureFromErrno(EEXIST, file.path);
        return std::nullopt;
    }
    const int fd = ::open(file.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    Check(fd >= 0, file.path);
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    Check(ok, file.path);
    return st.st_mode & 07777;
}

// One file of a set on its way into place.
struct Staged {
    const FileWrite* file;
    std::optional<mode_t> mode;  // of the file it replaces
    std::string temp;            // the temp file, until renamed
    std::string kept;            // the replaced file under a temp name, until the set is in place
};

// Makes the temp file of `staged` with the target's permission bits and writes its bytes.
void WriteTemp(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::Create, path);
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        staged.temp = TempNameFor(path);
        fd = ::open(staged.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        staged.temp.clear();
        Check(false, path);
    }
    try {
        if (staged.mode) Check(::fchmod(fd, *staged.mode) == 0, staged.temp);
        WriteAllAt(fd, 0, staged.file->bytes, staged.temp);
        if (staged.file->sync) {
            RunStep(WriteStep::Sync, staged.temp);
            Check(::fsync(fd) == 0, staged.temp);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    Check(::close(fd) == 0, staged.temp);
}

// Links the file `staged` replaces under a temp name, so that it can come back.
void KeepOld(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::KeepOld, path);
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = TempNameFor(path);
        if (::link(path.c_str(), name.c_str()) == 0) {
            staged.kept = name;
            return;
        }
        if (errno != EEXIST) break;
    }
    Check(false, path);
}

// Puts back what a file placed before a failure replaced: its kept old file, or no file.
void TakeBack(const Staged& staged) {
    const std::string& path = staged.file->path;
    if (!staged.kept.empty())
        std::rename(staged.kept.c_str(), path.c_str());
    else
        ::unlink(path.c_str());
}

void Place(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::Rename, path);
    // A file that is not forced to disk takes a free name: renamed over a file, the file system
    // would write it out at once. What it replaces is kept under its temp name meanwhile.
    const bool freed = !staged.file->sync && !staged.kept.empty();
    if (freed) Check(::unlink(path.c_str()) == 0, path);
    try {
        if (staged.file->replace) {
            Check(std::rename(staged.temp.c_str(), path.c_str()) == 0, path);
        } else {
            Check(::link(staged.temp.c_str(), path.c_str()) == 0, path);
            ::unlink(staged.temp.c_str());
        }
    } catch (const Failure&) {
        if (freed) TakeBack(staged);
        throw;
    }
    staged.temp.clear();
}

void RemoveTemps(const std::vector<Staged>& set) {
    for (const Staged& staged : set) {
        if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
        if (!staged.kept.empty()) ::unlink(staged.kept.c_str());
    }
}

}  // namespace

void SetWriteFailureForTests(std::function<int(WriteStep, const std::string&)> hook) { Hook() = std::move(hook); }

int InjectedWriteFailure(WriteStep step, const std::string& path) { return Hook() ? Hook()(step, path) : 0; }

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

void WriteFilesAtomically(std::initializer_list<FileWrite> files) {
    if (files.size() == 0) return;
    std::vector<Staged> set;
    for (const FileWrite& file : files) {
        RemoveLeftoverTempFiles(file.path);
        set.push_back({&file, std::nullopt, {}, {}});
    }
    const OpenFolder folder(files.begin()->path);
    std::size_t placed = 0;
    try {
        for (Staged& staged : set) staged.mode = ModeOfTarget(*staged.file);
        for (Staged& staged : set) WriteTemp(staged);
        for (std::size_t i = 0; i + 1 < set.size(); ++i)
            if (set[i].mode) KeepOld(set[i]);
        for (; placed < set.size(); ++placed) Place(set[placed]);
    } catch (...) {
        while (placed > 0) TakeBack(set[--placed]);
        RemoveTemps(set);
        throw;
    }
    RemoveTemps(set);
    folder.Sync();
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) { WriteFilesAtomically({{path, bytes}}); }

void CreateFileAtomically(const std::string& path, std::string_view bytes) {
    WriteFilesAtomically({{path, bytes, false}});
}

void RenameIntoPlace(const std::string& from, const std::string& to) {
    const OpenFolder folder(to);
    const std::optional<mode_t> mode = ModeOfTarget({to, {}});
    if (mode) Check(::chmod(from.c_str(), *mode) == 0, from);
    RunStep(WriteStep::Sync, from);
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0, from);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    Check(synced, from);
    RunStep(WriteStep::Rename, to);
    Check(std::rename(from.c_str(), to.c_str()) == 0, to);
    folder.Sync();
}

bool IsTempFileNameFor(std::string_view name, std::string_view target) {
    const std::size_t prefix = target.size() + kTempSuffix.size();
    return !target.empty() && name.size() == prefix + kRandomLength && name.substr(0, target.size()) == target &&
           name.substr(target.size(), kTempSuffix.size()) == kTempSuffix &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(), IsRandomCharacter);
}

void RemoveLeftoverTempFiles(const std::string& path) {
    const std::string target = NameOf(path);
    RemoveLeftoverTempFilesIn(FolderOf(path), [&](std::string_view name) { return name == target; });
}

void RemoveLeftoverTempFilesIn(const std::string& folder, const std::function<bool(std::string_view name)>& writtenHere) {
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    ForEachName(base, [&](const std::string& name) {
        const std::size_t marker = name.rfind(kTempSuffix);
        if (marker == std::string::npos || marker == 0) return;
        const std::string_view target = std::string_view(name).substr(0, marker);
        if (IsTempFileNameFor(name, target) && writtenHere(target)) RemoveFile(base + "/" + name);
    });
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
