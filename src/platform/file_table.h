// The table of files the program holds open under its fixed file numbers: 1 the entry file
// (also the font list), 2 the applicant file, 3 the settings file, 11 and 21 the scratch copies.
// Opening a number closes what it held first; the error report closes them all.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavelin {

enum FileNumber : int {
    kEntryFileNumber = 1,
    kApplicantFileNumber = 2,
    kSettingsFileNumber = 3,
    kEntryScratchNumber = 11,
    kApplicantScratchNumber = 21,
};

// One open file. Every failure raises a Failure with the file's number mapped from errno.
class OpenFile {
public:
    OpenFile(const std::string& path, bool create);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const std::string& path() const { return path_; }
    long long Size() const;
    // Reads up to `size` bytes at `offset`; fewer at the end of the file.
    std::string ReadAt(long long offset, std::size_t size) const;
    std::string ReadAll() const;
    // Writes `data` at `offset`. A file that could be opened only for reading refuses with the
    // failure its opening for writing gave.
    void WriteAt(long long offset, std::string_view data);
    // Cuts the file to `size` bytes.
    void Truncate(long long size);

private:
    std::string path_;
    int fd_ = -1;
    int writeError_ = 0;  // why the file could be opened only for reading
};

class FileTable {
public:
    // Opens `path` under `number` for reading and writing, creating it when `create` is set.
    OpenFile& Open(int number, const std::string& path, bool create = true);
    OpenFile* Get(int number);
    void Close(int number);
    void CloseAll();
    bool IsOpen(int number) const { return files_.count(number) != 0; }

private:
    std::map<int, std::unique_ptr<OpenFile>> files_;
};

// The program's one table.
FileTable& OpenFiles();

}  // namespace tavelin
