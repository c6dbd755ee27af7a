#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/failure.h"

namespace tavelin {

namespace {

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

// Writes `bytes` to a new file beside `path` and puts it in place: renamed over `path`, or,
// without `replace`, linked in only when no file of that name exists.
void PutFileInPlace(const std::string& path, std::string_view bytes, bool replace) {
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw FailureFromErrno(errno, path);
    std::string tempPath(name.data());
    try {
        WriteAll(fd, bytes, tempPath);
        if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) throw FailureFromErrno(errno, tempPath);
        if (::close(fd) != 0) {
            fd = -1;
            throw FailureFromErrno(errno, tempPath);
        }
        fd = -1;
        if (replace ? std::rename(tempPath.c_str(), path.c_str()) != 0 : ::link(tempPath.c_str(), path.c_str()) != 0)
            throw FailureFromErrno(errno, path);
        if (!replace) ::unlink(tempPath.c_str());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        throw;
    }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) { PutFileInPlace(path, bytes, true); }

void CreateFileAtomically(const std::string& path, std::string_view bytes) { PutFileInPlace(path, bytes, false); }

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
