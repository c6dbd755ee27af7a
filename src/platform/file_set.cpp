#include "platform/file_set.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/file_steps.h"
#include "platform/set_record.h"

namespace tavelin {

namespace {

// Gives a file placed before a failure its old content back, or removes it when it is new.
// False when that could not be done.
bool PutBack(const Staged& staged) {
    if (InjectedWriteFailure(WriteStep::PutBack, staged.file->path) != 0) return false;
    if (!staged.kept.empty()) return std::rename(staged.kept.c_str(), staged.target.c_str()) == 0;
    return ::unlink(staged.target.c_str()) == 0 || errno == ENOENT;
}

// The largest order a record was given, or found on disk.
std::uint64_t& LastRecordOrder() {
    static std::uint64_t last = 0;
    return last;
}

// A number larger than any order given or found before and than the clock's nanoseconds, which
// orders the records of the same files as they were written. It stays below the orders a record
// may not bear, whatever the clock or a record found says: from the largest on, records bear
// that one, and records of equal order are settled by the times the file system keeps, which
// FAT and exFAT keep coarsely and a copy resets; only a record brought from elsewhere or a clock
// past the year 2262 comes to that.
std::uint64_t NextRecordOrder() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t& last = LastRecordOrder();
    const std::uint64_t clock = std::uint64_t(now.tv_sec) * 1000000000u + std::uint64_t(now.tv_nsec);
    last = std::min(std::max(last + 1, clock), kMostSetRecordOrder - 1);
    return last;
}

// The folder of `path` with every link on its way followed, as a later start can still find it
// after the links change.
std::string PhysicalFolderOf(const std::string& path, const std::string& reported) {
    char resolved[PATH_MAX];
    Check(::realpath(FolderOf(path).c_str(), resolved) != nullptr, reported);
    return resolved;
}

class FileSet {
public:
    explicit FileSet(std::initializer_list<FileWrite> files);
    void Write();

private:
    const std::string& First() const { return files_.front().file->path; }
    void Record();
    std::string KeptPlace(const Staged& staged) const;
    bool KeepsAny() const;
    void KeepOld(Staged& staged);
    void ForceToDisk();
    bool RemoveKeptFiles();
    std::vector<std::string> Undo();
    void End();

    std::vector<Staged> files_;
    SetRecord recorded_;
    OpenFolders folders_;
    std::string tag_;     // of the record and the kept files
    std::string record_;  // empty until the record is in place
    std::size_t placed_ = 0;
};

// The record names the files by their names in its folder, so they must share it; and a set's
// files are all forced to disk, since its kept files go only once its renames are on disk.
FileSet::FileSet(std::initializer_list<FileWrite> files) {
    const std::string folder = FolderOf(files.begin()->path);
    for (const FileWrite& file : files) {
        if (FolderOf(file.path) != folder || !file.sync) throw std::logic_error("a set's files lie in one folder, forced to disk");
        files_.push_back(Stage(file));
    }
}

void FileSet::Write() {
    RunStep(WriteStep::OpenFolder, First());
    for (const Staged& staged : files_) folders_.OpenFolderOf(staged.target);
    folders_.OpenFolderOf(First());  // where the set is recorded
    try {
        for (Staged& staged : files_) TakeMode(staged);
        for (Staged& staged : files_) WriteTemp(staged);
        Record();
        // The record before any kept content: a file system that keeps no order of its changes
        // could otherwise keep a kept file and lose the record that explains it.
        if (KeepsAny()) ForceToDisk();
        for (std::size_t i = 0; i < files_.size(); ++i)
            if (!recorded_.files[i].keptAt.empty()) KeepOld(files_[i]);
        ForceToDisk();  // the kept contents, before the first rename
        const std::size_t last = files_.size() - 1;
        for (; placed_ < last; ++placed_) Place(files_[placed_]);
        // A file system that keeps no order of its changes (FAT, exFAT, or two disks through a
        // link) could otherwise keep the last rename and lose an earlier one.
        ForceToDisk();
        Place(files_[last]);
        ++placed_;
    } catch (Failure& failure) {
        failure.KeepingOldContentIn(Undo());
        throw;
    } catch (...) {
        Undo();
        throw;
    }
    End();
}

// Fingerprints what each file holds and will hold, notes where old content will be kept, and
// records them beside the first file: the record is written whole under a temp name and renamed,
// so that a record under its own name is always whole.
void FileSet::Record() {
    RunStep(WriteStep::RecordSet, First());
    tag_ = RandomTag();
    recorded_.order = NextRecordOrder();
    for (const Staged& staged : files_)
        recorded_.files.push_back({NameOf(staged.file->path),
                                   staged.mode ? FingerprintOfFile(staged.target, staged.file->path) : Fingerprint{},
                                   FingerprintOf(staged.file->bytes), TagOf(staged.temp), {}});
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (KeepsOldContent(recorded_.files[i], i, files_.size())) recorded_.files[i].keptAt = KeptPlace(files_[i]);
    const std::string temp = WriteOwnFile(First(), kTempSuffix, First(), SetRecordBytes(recorded_), 0600, true);
    const std::string record = First() + std::string(kSetRecordSuffix) + tag_;
    try {
        RenameToFreeName(temp, record, First());
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    record_ = record;
}

// Where the old content of `staged` is kept: its plain name beside the record, or, where a link
// leads elsewhere, its whole path with the links on the way followed.
std::string FileSet::KeptPlace(const Staged& staged) const {
    const std::string kept = KeptPathFor(staged.target, tag_);
    if (FolderOf(kept) == FolderOf(First())) return NameOf(kept);
    return PhysicalFolderOf(kept, staged.file->path) + "/" + NameOf(kept);
}

bool FileSet::KeepsAny() const {
    return std::any_of(recorded_.files.begin(), recorded_.files.end(), [](const RecordedFile& file) { return !file.keptAt.empty(); });
}

// Keeps the old content of the file `staged` replaces: a second link to it, or, where the file
// system has no hard links, a copy forced to disk first.
void FileSet::KeepOld(Staged& staged) {
    const std::string& path = staged.file->path;
    RunStep(WriteStep::KeepOld, path);
    const std::string kept = KeptPathFor(staged.target, tag_);
    if (Link(staged.target, kept) != 0) {
        Check(LacksHardLinks(errno), path);
        const std::string copy = WriteOwnFile(staged.target, kTempSuffix, path, ReadWholeFile(staged.target), staged.mode, true);
        try {
            RenameToFreeName(copy, kept, path);
        } catch (...) {
            ::unlink(copy.c_str());
            throw;
        }
    }
    staged.kept = kept;
}

void FileSet::ForceToDisk() {
    RunStep(WriteStep::SyncSet, First());
    if (const int error = folders_.Sync()) throw FailureFromErrno(error, First());
}

// Removes the kept files still there; true when none is left.
bool FileSet::RemoveKeptFiles() {
    bool removed = true;
    for (Staged& staged : files_) {
        if (staged.kept.empty()) continue;
        if (InjectedWriteFailure(WriteStep::EndSet, staged.file->path) == 0 && (::unlink(staged.kept.c_str()) == 0 || errno == ENOENT))
            staged.kept.clear();
        else
            removed = false;
    }
    return removed;
}

// Puts back the files placed before a failure, last first, and removes what the set made. A
// kept file that could not go back stays and is returned; the record and the temp files then
// stay too, for the next start to finish the putting back. The record goes last, once the rest
// is on disk, so that no kept file outlives the record that explains it.
std::vector<std::string> FileSet::Undo() {
    std::vector<std::string> stranded;
    bool whole = true;
    while (placed_ > 0) {
        Staged& staged = files_[--placed_];
        if (PutBack(staged)) {
            staged.kept.clear();
            continue;
        }
        whole = false;
        if (!staged.kept.empty()) stranded.push_back(staged.kept);
        staged.kept.clear();
    }
    const bool removed = RemoveKeptFiles();  // of files never replaced
    // Where the record stays, so do the temp files: a file the set made is known not to be placed
    // while its temp file holds its new content.
    if (!record_.empty() && !(whole && removed && folders_.Sync() == 0)) return stranded;
    if (!record_.empty()) ::unlink(record_.c_str());
    for (const Staged& staged : files_)
        if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
    return stranded;
}

// Once the renames are on disk, removes the kept files, and once their removal is on disk, the
// record. Where either cannot be shown, what is left stays for the next start, which finds the
// set complete.
void FileSet::End() {
    const auto synced = [&] { return InjectedWriteFailure(WriteStep::SyncFolder, First()) == 0 && folders_.Sync() == 0; };
    if (!synced()) return;
    const bool kept = std::any_of(files_.begin(), files_.end(), [](const Staged& staged) { return !staged.kept.empty(); });
    if (!RemoveKeptFiles() || (kept && !synced())) return;
    ::unlink(record_.c_str());
}

}  // namespace

void OrderLaterSetsAfter(std::uint64_t order) { LastRecordOrder() = std::max(LastRecordOrder(), order); }

void ForgetSetOrdersForTests() { LastRecordOrder() = 0; }

void WriteFilesAtomically(std::initializer_list<FileWrite> files) {
    if (files.size() <= 1) {
        for (const FileWrite& file : files) WriteFileAtomically(file);
        return;
    }
    FileSet(files).Write();
}

}  // namespace tavelin
