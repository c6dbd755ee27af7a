#include "platform/cut_sets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (st.st_size != one.size && st.st_size != other.size) return {Found::File, {st.st_size, 0}};  // matches neither
    return {Found::File, FingerprintOfFile(path, path)};
}

// One file of a cut set as the start finds it.
struct Member {
    const RecordedFile* recorded;
    std::string target;  // its links followed as they are now
    Found atTarget;
    std::string kept;  // where its old content is kept; empty when none is
    Found atKept;

    bool HoldsNew() const { return atTarget.Holds(recorded->after); }
    bool HoldsOld() const { return atTarget.Holds(recorded->before); }
    bool KeepsOld() const { return !kept.empty() && atKept.Holds(recorded->before); }
};

Member Inspect(const std::string& folder, std::string_view tag, const std::vector<RecordedFile>& files, std::size_t index) {
    const RecordedFile& file = files[index];
    Member member{&file, ResolvedPath(folder + "/" + file.name), {}, {}, {}};
    member.atTarget = Look(member.target, file.before, file.after);
    if (KeepsOldContent(file, index, files.size())) {
        member.kept = KeptPathFor(member.target, tag);
        member.atKept = Look(member.kept, file.before, file.before);
    }
    // Neither the file nor its kept content is there: the disk it lies on is not mounted, or a
    // person removed both. Nothing can be told.
    if (!file.before.Absent() && member.atTarget.kind == Found::Nothing &&
        (member.kept.empty() || member.atKept.kind == Found::Nothing))
        throw FailureFromErrno(ENOENT, member.target);
    return member;
}

// What the start reports: the first thing that kept a set from being made whole, and every kept
// old content left on disk.
class Report {
public:
    void Note(const Failure& failure) {
        if (!first_) first_ = failure;
    }
    void Keep(const std::string& kept) { kept_.push_back(kept); }
    std::optional<Failure> Result() {
        if (!first_ && kept_.empty()) return std::nullopt;
        Failure failure = first_ ? *first_ : FailureFromErrno(EEXIST, kept_.front());
        failure.KeepingOldContentIn(kept_);
        return failure;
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

// Gives a file that holds the set's new content its old content back: the kept content renamed
// over it, or, for a file the set made, its removal. False when a later start must try again.
bool PutBack(const Member& member, Report& report) {
    if (!member.recorded->before.Absent() && !member.KeepsOld()) {
        // The old content is not where it was kept: a person removed or changed it.
        report.Note(FailureFromErrno(ENOENT, member.kept));
        if (member.atKept.kind != Found::Nothing) report.Keep(member.kept);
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

// A file left as it is: its kept old content goes where the file holds what the set is decided
// to hold, and stays, named, where the file holds something else.
bool Leave(const Member& member, bool complete, Report& report) {
    const bool whole = member.HoldsOld() || (complete && member.HoldsNew());
    if (!whole) report.Note(FailureFromErrno(member.atTarget.kind == Found::Nothing ? ENOENT : EEXIST, member.target));
    if (member.kept.empty() || member.atKept.kind == Found::Nothing) return true;
    if (whole && member.KeepsOld()) return RemoveKept(member.kept, report);
    report.Keep(member.kept);
    return true;
}

// Makes the set whole as its last file decides, last file first; true when nothing of it is
// left for a later start.
bool Settle(const std::vector<Member>& members, Report& report) {
    const Member& last = members.back();
    const bool complete = last.HoldsNew();
    const bool back = !complete && last.HoldsOld();
    bool settled = true;
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (back && member->HoldsNew() && !member->HoldsOld())
            settled = PutBack(*member, report) && settled;
        else
            settled = Leave(*member, complete, report) && settled;
    }
    return settled;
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

// The files of the record at `path`, whose name is `own`: a whole record, no larger than a
// record can be, beside the first file it lists, of a set the program writes in its folder.
// Anything else raises failure 321, naming the record, and is never read whole.
std::vector<RecordedFile> ReadRecord(const std::string& path, const OwnName& own, const SetOfFolder& isSet) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) throw errno == ELOOP ? Failure(kInvalidFileFormat, path) : FailureFromErrno(errno, path);
    std::string bytes;
    struct stat st {};
    try {
        Check(::fstat(fd, &st) == 0, path);
        if (S_ISREG(st.st_mode) && st.st_size <= kMostSetRecordBytes) bytes = ReadAtMost(fd, kMostSetRecordBytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    const std::optional<std::vector<RecordedFile>> files = ParseSetRecord(bytes);
    std::vector<std::string> names;
    if (files)
        for (const RecordedFile& file : *files) names.push_back(file.name);
    if (names.empty() || names.front() != own.target || !isSet(names)) throw Failure(kInvalidFileFormat, path);
    return *files;
}

// Makes whole the set recorded at `entry`, and removes the record once the set is settled.
void CompleteRecordedSet(const FolderEntry& entry, const OwnName& own, const SetOfFolder& isSet, Report& report) {
    std::vector<RecordedFile> files;
    std::vector<Member> members;
    try {
        files = ReadRecord(entry.path, own, isSet);
        for (std::size_t i = 0; i < files.size(); ++i) members.push_back(Inspect(FolderOf(entry.path), own.tag, files, i));
    } catch (const Failure& failure) {
        report.Note(failure);
        return;
    }
    if (Settle(members, report)) ::unlink(entry.path.c_str());
}

}  // namespace

std::optional<Failure> CompleteCutSets(const std::string& folder, const SetOfFolder& isSet) {
    Report report;
    ForEachEntry(folder, [&](const FolderEntry& entry) {
        const std::optional<OwnName> own = SplitOwnName(entry.name, kSetRecordSuffix);
        if (!own) return;
        try {
            CompleteRecordedSet(entry, *own, isSet, report);
        } catch (const std::bad_alloc&) {
            report.Note(FailureFromErrno(ENOMEM, entry.path));
        }
    });
    return report.Result();
}

}  // namespace tavelin
