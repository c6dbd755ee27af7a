#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/failure.h"

namespace tavelin {

namespace {

constexpr std::size_t kRandomLength = 6;  // what mkstemp puts in place of XXXXXX

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FailureFromErrno(errno, path);
        }
        done += static_cast<std::size_t>(n);
    }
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

// Forces a folder's entries (a rename into it) to disk. A file system that cannot sync a
// folder says so with EINVAL; there is nothing more to do then.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FailureFromErrno(errno, folder);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) throw FailureFromErrno(error, folder);
}

void SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FailureFromErrno(errno, path);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) throw FailureFromErrno(error, path);
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsRandomCharacter(char c) { return IsLower(c) || IsUpper(c) || IsDigit(c); }

// The six characters after an earlier version's "<target>.": random, so they mix kinds of
// characters; one kind alone or a capitalised word is a name a person chose.
bool IsEarlierRandomPart(std::string_view part) {
    if (part.size() != kRandomLength || !std::all_of(part.begin(), part.end(), IsRandomCharacter)) return false;
    const auto lower = std::count_if(part.begin(), part.end(), IsLower);
    const auto upper = std::count_if(part.begin(), part.end(), IsUpper);
    const auto digits = std::count_if(part.begin(), part.end(), IsDigit);
    const int kinds = (lower > 0) + (upper > 0) + (digits > 0);
    const bool capitalisedWord = upper == 1 && IsUpper(part[0]) && lower == 5;
    return kinds >= 2 && !capitalisedWord;
}

bool IsCurrentTempName(std::string_view name, std::string_view target) {
    const std::size_t prefix = target.size() + kTempSuffix.size();
    return name.size() == prefix + kRandomLength && name.substr(0, target.size()) == target &&
           name.substr(target.size(), kTempSuffix.size()) == kTempSuffix &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix), name.end(), IsRandomCharacter);
}

bool IsEarlierTempName(std::string_view name, std::string_view target) {
    return name.size() == target.size() + 1 + kRandomLength && name.substr(0, target.size()) == target &&
           name[target.size()] == '.' && IsEarlierRandomPart(name.substr(target.size() + 1));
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

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Earlier versions made their temp files readable and writable by the owner alone and opened
// them to others only once complete; a copy a person made has the usual permissions.
bool IsUnfinishedEarlierTempFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0600;
}

void RemoveFile(const std::string& path) {
    if (IsRegularFile(path)) ::unlink(path.c_str());
}

// Writes `bytes` to a new file beside `path` and puts it in place: renamed over `path`, or,
// without `replace`, linked in only when no file of that name exists.
void PutFileInPlace(const std::string& path, std::string_view bytes, bool replace) {
    RemoveLeftoverTempFiles(path);
    std::string temp = path + std::string(kTempSuffix) + std::string(kRandomLength, 'X');
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw FailureFromErrno(errno, path);
    std::string tempPath(name.data());
    try {
        WriteAll(fd, bytes, tempPath);
        if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) throw FailureFromErrno(errno, tempPath);
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0) throw FailureFromErrno(errno, tempPath);
        if (replace ? std::rename(tempPath.c_str(), path.c_str()) != 0 : ::link(tempPath.c_str(), path.c_str()) != 0)
            throw FailureFromErrno(errno, path);
        if (!replace) ::unlink(tempPath.c_str());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(FolderOf(path));
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) { PutFileInPlace(path, bytes, true); }

void CreateFileAtomically(const std::string& path, std::string_view bytes) { PutFileInPlace(path, bytes, false); }

void RenameIntoPlace(const std::string& from, const std::string& to) {
    SyncFile(from);
    if (std::rename(from.c_str(), to.c_str()) != 0) throw FailureFromErrno(errno, to);
    SyncFolder(FolderOf(to));
}

bool IsTempFileNameFor(std::string_view name, std::string_view target) {
    return !target.empty() && IsCurrentTempName(name, target);
}

void RemoveLeftoverTempFiles(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string target = NameOf(path);
    ForEachName(folder, [&](const std::string& name) {
        if (IsTempFileNameFor(name, target)) RemoveFile(folder + "/" + name);
    });
}

void RemoveLeftoverTempFilesIn(const std::string& folder, bool earlierNamesToo) {
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    ForEachName(base, [&](const std::string& name) {
        const std::size_t marker = name.rfind(kTempSuffix);
        if (marker != std::string::npos && marker > 0 && IsCurrentTempName(name, std::string_view(name).substr(0, marker))) {
            RemoveFile(base + "/" + name);
            return;
        }
        if (!earlierNamesToo || name.size() <= kRandomLength + 1) return;
        const std::string target = name.substr(0, name.size() - kRandomLength - 1);
        if (IsEarlierTempName(name, target) && IsRegularFile(base + "/" + target) &&
            IsUnfinishedEarlierTempFile(base + "/" + name))
            RemoveFile(base + "/" + name);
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
