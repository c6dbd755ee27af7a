#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>
#include <vector>

#include "platform/file_steps.h"

namespace tavelin {

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows at most

std::function<int(WriteStep, const std::string&)>& Hook() {
    static std::function<int(WriteStep, const std::string&)> hook;
    return hook;
}

FileSystemFeatures& Features() {
    static FileSystemFeatures features;
    return features;
}

// The file a link at `link` names, read from the link's own folder when relative; the kernel
// resolves any ".." in it.
std::string LinkTarget(const std::string& link, const std::string& path) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    Check(n >= 0, path);
    if (std::size_t(n) == sizeof target) throw FailureFromErrno(ENAMETOOLONG, path);
    const std::string named(target, std::size_t(n));
    return named.starts_with('/') ? named : FolderOf(link) + "/" + named;
}

}  // namespace

void SetWriteFailureForTests(std::function<int(WriteStep, const std::string&)> hook) { Hook() = std::move(hook); }

int InjectedWriteFailure(WriteStep step, const std::string& path) { return Hook() ? Hook()(step, path) : 0; }

void SetFileSystemForTests(FileSystemFeatures features) { Features() = features; }

const FileSystemFeatures& FileSystem() { return Features(); }

bool IsTempFileNameFor(std::string_view name, std::string_view target) {
    const std::optional<OwnName> own = SplitOwnName(name, kTempSuffix);
    return own && own->target == target;
}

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

// Only a file that is not there ends the walk as a missing file: any other failure to look
// (a folder on the way that cannot be searched) is raised, since the file there is unknown.
std::string ResolvedPath(const std::string& path) {
    std::string at = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            Check(errno == ENOENT, path);
            return at;
        }
        if (!S_ISLNK(st.st_mode)) return at;
        at = LinkTarget(at, path);
    }
    throw FailureFromErrno(ELOOP, path);
}

void WriteFileAtomically(const FileWrite& file) {
    Staged staged = Stage(file);
    OpenFolders folders;
    RunStep(WriteStep::OpenFolder, file.path);
    folders.OpenFolderOf(staged.target);
    TakeMode(staged);
    WriteTemp(staged);
    try {
        Place(staged);
    } catch (...) {
        ::unlink(staged.temp.c_str());
        throw;
    }
    // The file is in place already: a failure here changes nothing of what it holds, so it is
    // not the write's failure.
    if (InjectedWriteFailure(WriteStep::SyncFolder, file.path) == 0 && file.sync) folders.Sync();
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) { WriteFileAtomically(FileWrite{path, bytes}); }

void CreateFileAtomically(const std::string& path, std::string_view bytes) {
    WriteFileAtomically(FileWrite{path, bytes, false});
}

void RemoveIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FailureFromErrno(errno, path);
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FailureFromErrno(errno, path);
    std::string data;
    int error = 0;
    try {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? errno : 0;
                break;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    ::close(fd);
    if (error) {
        std::string().swap(data);  // the report needs the memory the content took
        throw FailureFromErrno(error, path);
    }
    return data;
}

}  // namespace tavelin
