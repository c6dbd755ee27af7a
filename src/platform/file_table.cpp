/*
 * Keeps the files the program holds open by number. Each OpenFile owns one descriptor for its
 * whole life and turns every failed call into a Failure naming its path. FileTable owns one
 * OpenFile per number. OpenFiles makes the one table on first use.
 */
#include "platform/file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/failure.h"

namespace tavelin {

OpenFile::OpenFile(const std::string& path, bool create) : path_(path) {
    int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    fd_ = ::open(path.c_str(), flags, 0644);
    // A file the program may not write (no permission, or a read-only file system) is still opened
    // for reading. The refusal is kept so that WriteAt raises it later, while Size and the reads
    // work as usual.
    if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        writeError_ = errno;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) throw FailureFromErrno(errno, path);
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
}

long long OpenFile::Size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw FailureFromErrno(errno, path_);
    return st.st_size;
}

std::string OpenFile::ReadAt(long long offset, std::size_t size) const {
    std::string data(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, data.data() + done, size - done, offset + static_cast<long long>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FailureFromErrno(errno, path_);
        }
        // End of file: the string is cut to the bytes read, so a read past the end returns fewer
        // bytes, or none.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return data;
}

std::string OpenFile::ReadAll() const { return ReadAt(0, static_cast<std::size_t>(Size())); }

void OpenFile::WriteAt(long long offset, std::string_view data) {
    if (writeError_ != 0) throw FailureFromErrno(writeError_, path_);
    WriteAllAt(fd_, offset, data, path_);
}

void OpenFile::Truncate(long long size) {
    if (::ftruncate(fd_, size) != 0) throw FailureFromErrno(errno, path_);
}

OpenFile& FileTable::Open(int number, const std::string& path, bool create) {
    // The old file is closed first, so if opening the new one throws, the number is left empty.
    Close(number);
    auto file = std::make_unique<OpenFile>(path, create);
    OpenFile& ref = *file;
    files_[number] = std::move(file);
    return ref;
}

OpenFile* FileTable::Get(int number) {
    auto it = files_.find(number);
    return it == files_.end() ? nullptr : it->second.get();
}

void FileTable::Close(int number) { files_.erase(number); }

void FileTable::CloseAll() { files_.clear(); }

FileTable& OpenFiles() {
    static FileTable table;
    return table;
}

}  // namespace tavelin
