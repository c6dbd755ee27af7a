#include "platform/file_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <random>

#include "platform/temp_sweep.h"

namespace tavelin {

namespace {

constexpr std::size_t kTagLength = 6;

// The errors of a file system that cannot refuse to replace a file in a rename.
bool LacksExclusiveRename(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

int RenameExclusively(const std::string& from, const std::string& to) {
    if (!FileSystem().exclusiveRename) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

}  // namespace

void RunStep(WriteStep step, const std::string& path) {
    if (const int error = InjectedWriteFailure(step, path)) throw FailureFromErrno(error, path);
}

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

std::string RandomTag() {
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string tag;
    for (std::size_t i = 0; i < kTagLength; ++i) tag += kCharacters[pick(random)];
    return tag;
}

bool IsOwnTag(std::string_view tag) {
    return tag.size() == kTagLength && std::all_of(tag.begin(), tag.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

std::string TagOf(const std::string& ownPath) { return ownPath.substr(ownPath.size() - kTagLength); }

std::optional<OwnName> SplitOwnName(std::string_view name, std::string_view suffix) {
    if (name.size() <= suffix.size() + kTagLength) return std::nullopt;
    const std::size_t marker = name.size() - kTagLength - suffix.size();
    const std::string_view tag = name.substr(name.size() - kTagLength);
    if (name.substr(marker, suffix.size()) != suffix || !IsOwnTag(tag)) return std::nullopt;
    return OwnName{name.substr(0, marker), tag};
}

int Link(const std::string& from, const std::string& to) {
    if (!FileSystem().hardLinks) {
        errno = EPERM;
        return -1;
    }
    return ::link(from.c_str(), to.c_str());
}

bool LacksHardLinks(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Where the file system can neither refuse in the rename nor link, a check just before the
// rename is what it allows; the single-instance lock keeps other runs out.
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

void RemoveRegularFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

std::string WriteOwnFile(const std::string& beside, std::string_view suffix, const std::string& path, std::string_view bytes,
                         std::optional<mode_t> mode, bool sync) {
    RunStep(WriteStep::Create, path);
    std::string name;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        name = beside + std::string(suffix) + RandomTag();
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

OpenFolders::~OpenFolders() {
    for (const Folder& folder : folders_) ::close(folder.fd);
}

void OpenFolders::OpenFolderOf(const std::string& file) {
    const std::string folder = FolderOf(file);
    for (const Folder& open : folders_)
        if (open.path == folder) return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(fd >= 0, file);
    folders_.push_back({folder, fd});
}

// A file system that cannot force a folder to disk at all (some network and FUSE file systems
// refuse with EINVAL or ENOTSUP) has no more to give: that is no failure.
int OpenFolders::Sync() const {
    int error = 0;
    for (const Folder& folder : folders_)
        if (::fsync(folder.fd) != 0 && error == 0 && errno != EINVAL && errno != ENOTSUP && errno != EOPNOTSUPP) error = errno;
    return error;
}

// Taken from the listing, so that a folder of thousands of saved sides costs no call per file;
// asked of the file system only where the listing does not tell.
bool FolderEntry::IsLink() const {
    if (type != DT_UNKNOWN) return type == DT_LNK;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int ForEachEntry(const std::string& folder, const std::function<void(const FolderEntry&)>& fn) {
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(base.c_str()), ::closedir);
    if (!dir) return errno;
    std::vector<FolderEntry> entries;
    try {
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(dir.get());
            if (entry == nullptr) break;
            const std::string name(entry->d_name);
            if (name != "." && name != "..") entries.push_back({base + "/" + name, name, entry->d_type});
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    if (errno != 0) return errno;
    for (const FolderEntry& entry : entries) fn(entry);
    return 0;
}

Staged Stage(const FileWrite& file) {
    Staged staged{&file, ResolvedPath(file.path), std::nullopt, {}, {}};
    RemoveLeftoverTempFiles(staged.target);
    return staged;
}

void TakeMode(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::OpenTarget, path);
    if (!staged.file->replace) {
        if (Exists(staged.target)) throw FailureFromErrno(EEXIST, path);
        return;
    }
    struct stat st {};
    if (::stat(staged.target.c_str(), &st) != 0) {
        Check(errno == ENOENT, path);
        return;
    }
    // Only a regular file is replaced: never a device, nor a FIFO, which could hold the write up.
    if (!S_ISREG(st.st_mode)) throw FailureFromErrno(EINVAL, path);
    const int fd = ::open(staged.target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    Check(fd >= 0, path);
    ::close(fd);
    staged.mode = st.st_mode & 07777;
}

void WriteTemp(Staged& staged) {
    staged.temp = WriteOwnFile(staged.target, kTempSuffix, staged.file->path, staged.file->bytes, staged.mode, staged.file->sync);
}

void Place(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::Rename, path);
    if (!staged.file->replace) {
        RenameToFreeName(staged.temp, staged.target, path);
    } else {
        // A rename over a file makes the file system write the new one out at once, which a
        // scratch file nothing reads need not cost.
        if (!staged.file->sync && staged.mode) Check(::unlink(staged.target.c_str()) == 0 || errno == ENOENT, path);
        Check(std::rename(staged.temp.c_str(), staged.target.c_str()) == 0, path);
    }
    staged.temp.clear();
}

}  // namespace tavelin
