#include "platform/cut_sets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include "platform/file_steps.h"
#include "platform/set_record.h"

namespace tavelin {

namespace {

// What lies at a path.
struct Found {
    enum Kind { Nothing, File, NoFile } kind = Nothing;
    Fingerprint fingerprint;  // of a File; its hash is read only where its size is one looked for

    bool Holds(const Fingerprint& content) const {
        return content.Absent() ? kind == Nothing : kind == File && fingerprint == content;
    }
};

// What lies at `path`, its content read only when its size is that of `one` or `other`, so that
// a file that can be neither is never read. Raises when `path` or its folder cannot be reached:
// nothing may then be told from it.
Found Look(const std::string& path, const Fingerprint& one, const Fingerprint& other) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        Check(errno == ENOENT, path);
        struct stat folder {};
        Check(::stat(FolderOf(path).c_str(), &folder) == 0, path);
        if (!S_ISDIR(folder.st_mode)) throw FailureFromErrno(ENOTDIR, path);
        return {};
    }
    if (!S_ISREG(st.st_mode)) return {Found::NoFile, {}};
    // A size that matches neither: the hash is never compared.
    if (st.st_size != one.size && st.st_size != other.size) return {Found::File, {st.st_size, 0}};
    return {Found::File, FingerprintOfFile(path, path)};
}

// One file of a cut set as the start finds it.
struct Member {
    const RecordedFile* recorded;
    std::string target;  // its links followed as they are now
    Found atTarget;
    std::string kept;  // where its old content is kept; empty when none is
    Found atKept;
    Found atTemp;  // looked at only where the set made the file and it is not there

    bool HoldsNew() const { return atTarget.Holds(recorded->after); }
    bool HoldsOld() const { return atTarget.Holds(recorded->before); }
    bool KeepsOld() const { return !kept.empty() && atKept.Holds(recorded->before); }
    // True when the file is known not to be placed: it holds its old content, or, where the set
    // made it, it is not there and its temp file still holds its new content. That it is not
    // there tells nothing alone.
    bool NotPlaced() const { return recorded->before.Absent() ? atTemp.Holds(recorded->after) : HoldsOld(); }
};

Member Inspect(const std::string& folder, std::string_view tag, const std::vector<RecordedFile>& files, std::size_t index) {
    const RecordedFile& file = files[index];
    Member member{&file, ResolvedPath(folder + "/" + file.name), {}, {}, {}, {}};
    member.atTarget = Look(member.target, file.before, file.after);
    if (KeepsOldContent(file, index, files.size())) {
        member.kept = KeptPathFor(member.target, tag);
        member.atKept = Look(member.kept, file.before, file.before);
    }
    if (file.before.Absent() && member.atTarget.kind == Found::Nothing)
        member.atTemp = Look(TempPathFor(member.target, file), file.after, file.after);
    // Neither the file nor its kept content is there, through a link into another folder: the
    // disk it lies on may not be mounted. Nothing can be told. (In the record's own folder, which
    // was just listed, a person removed them.)
    if (!file.before.Absent() && member.atTarget.kind == Found::Nothing && FolderOf(member.target) != folder &&
        (member.kept.empty() || member.atKept.kind == Found::Nothing))
        throw FailureFromErrno(ENOENT, member.target);
    return member;
}

// How the set is to be made whole. The files are renamed in order, so the last file whose
// rename changes its bytes tells how far the set came: complete when it holds its new content,
// back when it is known not to be placed, and unknown when it holds neither.
enum class Way { Complete, Back, Unknown };

Way WayOf(const std::vector<Member>& members) {
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->recorded->before == member->recorded->after) continue;
        if (member->HoldsNew()) return Way::Complete;
        return member->NotPlaced() ? Way::Back : Way::Unknown;
    }
    return Way::Complete;  // no rename changes a byte: the set is whole either way
}

// True when `member` holds what the set is decided to hold.
bool Whole(const Member& member, Way way) { return way == Way::Complete ? member.HoldsNew() : member.HoldsOld(); }

// What the start reports: the first thing that kept a set from being made whole, and every kept
// old content left on disk for a file that could not be made whole.
class Report {
public:
    void Note(const Failure& failure) {
        if (!first_) first_ = failure;
    }
    void Keep(const std::string& kept) { kept_.push_back(kept); }
    std::optional<Failure> Result() {
        if (!first_) return std::nullopt;
        first_->KeepingOldContentIn(kept_);
        return first_;
    }

private:
    std::optional<Failure> first_;
    std::vector<std::string> kept_;
};

// Removes a kept old content no longer needed; false, noted, when it cannot be.
bool RemoveKept(const std::string& kept, Report& report) {
    if (::unlink(kept.c_str()) == 0 || errno == ENOENT) return true;
    report.Note(FailureFromErrno(errno, kept));
    return false;
}

// A kept file left in place: named where it holds the old content, noted where it holds
// something else (it bears the program's name, but not what the program put there).
void LeaveKept(const Member& member, Report& report) {
    if (member.kept.empty() || member.atKept.kind == Found::Nothing) return;
    if (member.KeepsOld())
        report.Keep(member.kept);
    else
        report.Note(Failure(kInvalidFileFormat, member.kept));
}

// Gives a file that holds the set's new content its old content back: the kept content renamed
// over it, or, for a file the set made, its removal. False when a later start must try again.
bool PutBack(const Member& member, Report& report) {
    if (!member.recorded->before.Absent() && !member.KeepsOld()) {
        // The old content is not where it was kept: a person removed or changed it.
        report.Note(member.atKept.kind == Found::Nothing ? FailureFromErrno(ENOENT, member.kept)
                                                         : Failure(kInvalidFileFormat, member.kept));
        return true;
    }
    try {
        RunStep(WriteStep::PutBack, member.target);
        if (member.kept.empty())
            Check(::unlink(member.target.c_str()) == 0, member.target);
        else
            Check(std::rename(member.kept.c_str(), member.target.c_str()) == 0, member.target);
        return true;
    } catch (const Failure& failure) {
        report.Note(failure);
        if (!member.kept.empty()) report.Keep(member.kept);
        return false;
    }
}

// A file that needs nothing done, or that must be left as found: its kept old content goes where
// the file holds what the set is decided to hold, and stays, named, where it does not.
bool Leave(const Member& member, Way way, Report& report) {
    const bool whole = Whole(member, way);
    if (whole && member.KeepsOld()) return RemoveKept(member.kept, report);
    if (!whole) report.Note(FailureFromErrno(member.atTarget.kind == Found::Nothing ? ENOENT : EEXIST, member.target));
    LeaveKept(member, report);
    return true;
}

// Makes the set whole the way its files tell, last file first; true when nothing of it is left
// for a later start.
bool Settle(const std::vector<Member>& members, Report& report) {
    const Way way = WayOf(members);
    bool settled = true;
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (way == Way::Back && member->HoldsNew() && !member->HoldsOld())
            settled = PutBack(*member, report) && settled;
        else
            settled = Leave(*member, way, report) && settled;
    }
    return settled;
}

// Forces to disk what settling the set changed, in the folders of its files and of its record,
// so that the record goes only after it; false, noted, when that cannot be shown.
bool ForceToDisk(const std::vector<Member>& members, const std::string& record, Report& report) {
    try {
        OpenFolders folders;
        for (const Member& member : members) folders.OpenFolderOf(member.target);
        folders.OpenFolderOf(record);
        RunStep(WriteStep::SyncFolder, record);
        if (const int error = folders.Sync()) throw FailureFromErrno(error, record);
        return true;
    } catch (const Failure& failure) {
        report.Note(failure);
        return false;
    }
}

// Up to `most` + 1 bytes of the open file `fd`.
std::string ReadAtMost(int fd, long long most, const std::string& path) {
    std::string bytes(std::size_t(most) + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        Check(n >= 0, path);
        if (n == 0) break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return bytes;
}

// A file under a record's name.
struct RecordEntry {
    std::string path;
    std::string first;  // the name of the first file of its set
    std::string tag;
    timespec written;
};

// The files of the record `entry`: a whole record in a regular file no larger than a record can
// be, beside the first file it lists, of a set the program writes in its folder. Anything else is
// nothing, and is never read whole; a record that cannot be read raises its failure.
std::optional<std::vector<RecordedFile>> ReadRecord(const RecordEntry& entry, const SetOfFolder& isSet) {
    struct stat st {};
    Check(::lstat(entry.path.c_str(), &st) == 0, entry.path);
    if (!S_ISREG(st.st_mode) || st.st_size > kMostSetRecordBytes) return std::nullopt;
    const int fd = ::open(entry.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    Check(fd >= 0, entry.path);
    std::string bytes;
    try {
        bytes = ReadAtMost(fd, kMostSetRecordBytes, entry.path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    std::optional<std::vector<RecordedFile>> files = ParseSetRecord(bytes);
    std::vector<std::string> names;
    if (files)
        for (const RecordedFile& file : *files) names.push_back(file.name);
    if (names.empty() || names.front() != entry.first || !isSet(names)) return std::nullopt;
    return files;
}

// Makes whole the set recorded at `entry`, and removes the record once the set is settled and
// that is on disk. True when a set the program may have written is left for a later start.
bool CompleteRecordedSet(const RecordEntry& entry, const SetOfFolder& isSet, Report& report) {
    std::vector<Member> members;
    std::optional<std::vector<RecordedFile>> files;
    try {
        files = ReadRecord(entry, isSet);
        if (!files) {
            report.Note(Failure(kInvalidFileFormat, entry.path));
            return false;  // no set the program wrote: it is not acted on
        }
        for (std::size_t i = 0; i < files->size(); ++i) members.push_back(Inspect(FolderOf(entry.path), entry.tag, *files, i));
    } catch (const Failure& failure) {
        report.Note(failure);
        return true;
    }
    if (!Settle(members, report) || !ForceToDisk(members, entry.path, report)) return true;
    ::unlink(entry.path.c_str());
    return false;
}

// The files under a record's name in `folder`, the most recently written first: a record left
// by an earlier write of the same files is settled on what the later one left.
int RecordsIn(const std::string& folder, std::vector<RecordEntry>& records) {
    const int listed = ForEachEntry(folder, [&](const FolderEntry& entry) {
        const std::optional<OwnName> own = SplitOwnName(entry.name, kSetRecordSuffix);
        if (!own) return;
        struct stat st {};
        const timespec written = ::lstat(entry.path.c_str(), &st) == 0 ? st.st_mtim : timespec{};
        records.push_back({entry.path, std::string(own->target), std::string(own->tag), written});
    });
    std::sort(records.begin(), records.end(), [](const RecordEntry& a, const RecordEntry& b) {
        return a.written.tv_sec != b.written.tv_sec ? a.written.tv_sec > b.written.tv_sec : a.written.tv_nsec > b.written.tv_nsec;
    });
    return listed;
}

}  // namespace

CutSetsRepaired CompleteCutSets(const std::string& folder, const SetOfFolder& isSet) {
    Report report;
    bool setsLeft = false;
    try {
        std::vector<RecordEntry> records;
        // A folder that is not there holds no set; one that cannot be listed may.
        if (const int listed = RecordsIn(folder, records); listed != 0 && listed != ENOENT) {
            report.Note(FailureFromErrno(listed, folder));
            setsLeft = true;
        }
        for (const RecordEntry& record : records) setsLeft = CompleteRecordedSet(record, isSet, report) || setsLeft;
    } catch (const std::bad_alloc&) {
        report.Note(FailureFromErrno(ENOMEM, folder));
        setsLeft = true;
    }
    return {report.Result(), setsLeft};
}

}  // namespace tavelin
