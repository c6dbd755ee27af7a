#include "platform/cut_sets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <tuple>

#include "platform/file_set.h"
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
    const RecordedFile* recorded = nullptr;
    std::string path{};    // in the record's folder: the file the user knows
    std::string target{};  // its links followed as they are now
    Found atTarget{};
    std::string kept{};  // beside the target, where its old content is put back from; empty when none is kept
    Found atKept{};
    // Where its old content was kept when the set was written, when that is not beside the
    // target now: it is found and named there, never touched.
    std::string keptAt{};
    Found atKeptAt{};
    std::optional<Failure> keptAtOutOfReach{};
    Found atTemp{};  // looked at only where the set made the file and it is not there

    bool HoldsNew() const { return atTarget.Holds(recorded->after); }
    bool HoldsOld() const { return atTarget.Holds(recorded->before); }
    bool KeepsOld() const { return !kept.empty() && atKept.Holds(recorded->before); }
    // True when the file is known not to be placed: it holds its old content, or, where the set
    // made it, it is not there and its temp file still holds its new content. That it is not
    // there tells nothing alone.
    bool NotPlaced() const { return recorded->before.Absent() ? atTemp.Holds(recorded->after) : HoldsOld(); }
    // True when the file can get its old content back: it is kept beside it, or the set made it.
    bool CanPutBack() const { return recorded->before.Absent() || KeepsOld(); }
    // The copy of its old content where it was kept, when that is not beside it; empty when none.
    std::string Elsewhere() const { return !keptAt.empty() && atKeptAt.Holds(recorded->before) ? keptAt : std::string(); }
    // The kept files that hold its old content, beside it and where it was kept.
    std::vector<std::string> OldContent() const {
        std::vector<std::string> places;
        if (KeepsOld()) places.push_back(kept);
        if (const std::string elsewhere = Elsewhere(); !elsewhere.empty()) places.push_back(elsewhere);
        return places;
    }
};

// Where the set whose record bears `tag` keeps the old content of the file `name` in `folder`:
// beside the file its links lead to now. Raises when that cannot be told.
std::string KeptBeside(const std::string& folder, const std::string& name, std::string_view tag) {
    return KeptPathFor(ResolvedPath(folder + "/" + name), tag);
}

// True when the paths name one file: the same name in the same folder, however it is spelt.
bool SamePlace(const std::string& one, const std::string& other) {
    if (one == other) return true;
    struct stat a {}, b {};
    return NameOf(one) == NameOf(other) && ::stat(FolderOf(one).c_str(), &a) == 0 && ::stat(FolderOf(other).c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Member Inspect(const std::string& folder, std::string_view tag, const std::vector<RecordedFile>& files, std::size_t index) {
    const RecordedFile& file = files[index];
    Member member{.recorded = &file, .path = folder + "/" + file.name};
    member.target = ResolvedPath(member.path);
    member.atTarget = Look(member.target, file.before, file.after);
    if (!file.keptAt.empty()) {
        member.kept = KeptPathFor(member.target, tag);
        member.atKept = Look(member.kept, file.before, file.before);
        // Where it was kept, when that is not beside the file now (the link that led there
        // changed, or the folder was copied with its links followed): looked at, to be named. A
        // place that cannot be looked at holds nothing up: it is named as such.
        const std::string keptAt = KeptPlaceIn(folder, file.keptAt);
        if (!SamePlace(keptAt, member.kept)) {
            member.keptAt = keptAt;
            try {
                member.atKeptAt = Look(keptAt, file.before, file.before);
            } catch (const Failure& failure) {
                member.keptAtOutOfReach = failure;
            }
        }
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

// What the start reports: everything that kept a set from being made whole, each with the kept
// old content it leaves on disk.
class Report {
public:
    void Note(Failure failure, std::vector<std::string> kept = {}) {
        failure.KeepingOldContentIn(std::move(kept));
        notes_.push_back(std::move(failure));
    }
    std::vector<Failure> Notes() { return std::move(notes_); }

private:
    std::vector<Failure> notes_;
};

// Notes what keeps the kept old content of `member` from being found: a kept file that holds
// something else, a place where it was kept that is out of reach, or, where the content is
// `needed`, none at all. Nothing when it is gone and not needed (the set's end removed it).
void NoteKeptProblems(const Member& member, bool needed, Report& report) {
    if (member.kept.empty()) return;
    const Found::Kind beside = member.atKept.kind, there = member.atKeptAt.kind;
    if (beside != Found::Nothing && !member.KeepsOld()) report.Note(Failure(kInvalidFileFormat, member.kept));
    if (member.keptAtOutOfReach)
        report.Note(*member.keptAtOutOfReach);
    else if (there != Found::Nothing && member.Elsewhere().empty())
        report.Note(Failure(kInvalidFileFormat, member.keptAt));
    if (needed && beside == Found::Nothing && there == Found::Nothing && !member.keptAtOutOfReach)
        report.Note(FailureFromErrno(ENOENT, member.keptAt.empty() ? member.kept : member.keptAt));
}

// A copy of the old content kept where a link led, which the start never touches, is named,
// and so is a place where it was kept that cannot be looked at.
void NoteWhatElseIsKept(const Member& member, Report& report) {
    if (const std::string elsewhere = member.Elsewhere(); !elsewhere.empty()) report.Note(FailureFromErrno(EEXIST, elsewhere), {elsewhere});
    NoteKeptProblems(member, false, report);
}

// Removes a kept old content no longer needed; false, noted, when it cannot be.
bool RemoveKept(const std::string& kept, Report& report) {
    if (::unlink(kept.c_str()) == 0 || errno == ENOENT) return true;
    report.Note(FailureFromErrno(errno, kept));
    return false;
}

// Gives a file that holds the set's new content its old content back: the kept content renamed
// over it, or, for a file the set made, its removal. False when a later start must try again.
bool PutBack(const Member& member, Report& report) {
    try {
        RunStep(WriteStep::PutBack, member.target);
        if (member.kept.empty())
            Check(::unlink(member.target.c_str()) == 0, member.target);
        else
            Check(std::rename(member.kept.c_str(), member.target.c_str()) == 0, member.target);
    } catch (const Failure& failure) {
        report.Note(failure, member.OldContent());
        return false;
    }
    NoteWhatElseIsKept(member, report);
    return true;
}

// A file that needs nothing done, or that must be left as found. Where it holds what the set is
// decided to hold, its kept old content beside it goes. Where it does not, the report names it
// and where its old content is, or why that cannot be found.
bool Leave(const Member& member, Way way, Report& report) {
    if (!Whole(member, way)) {
        report.Note(FailureFromErrno(member.atTarget.kind == Found::Nothing ? ENOENT : EEXIST, member.path), member.OldContent());
        NoteKeptProblems(member, !member.HoldsOld(), report);
        return true;
    }
    const bool removed = !member.KeepsOld() || RemoveKept(member.kept, report);
    NoteWhatElseIsKept(member, report);
    return removed;
}

// Makes the set whole the way its files tell, last file first; true when nothing of it is left
// for a later start.
bool Settle(const std::vector<Member>& members, Report& report) {
    const Way way = WayOf(members);
    bool settled = true;
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (way == Way::Back && member->HoldsNew() && !member->HoldsOld() && member->CanPutBack())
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

// A set's record as it lies in its folder.
struct Recorded {
    std::string path;
    std::string tag;
    SetRecord set;
    timespec written;  // as the file system keeps it
};

// The kept old content of a set left for a later start, where it was kept and beside its files
// as their links lead now, so that the report names it. What cannot be looked at is out of
// reach as well: the set's own failure says why.
std::vector<std::string> KeptOldContentOf(const Recorded& record) {
    const std::string folder = FolderOf(record.path);
    std::vector<std::string> kept;
    const auto name = [&](const std::string& place, const RecordedFile& file) {
        try {
            if (Look(place, file.before, file.before).Holds(file.before)) kept.push_back(place);
        } catch (const Failure&) {
        }
    };
    for (const RecordedFile& file : record.set.files) {
        if (file.keptAt.empty()) continue;
        const std::string place = KeptPlaceIn(folder, file.keptAt);
        name(place, file);
        try {
            const std::string beside = KeptBeside(folder, file.name, record.tag);
            if (!SamePlace(beside, place)) name(beside, file);
        } catch (const Failure&) {
        }
    }
    return kept;
}

// Makes whole the set `record`, and removes the record once the set is settled and that is on
// disk. True when a set the program may have written is left for a later start.
bool CompleteRecordedSet(const Recorded& record, Report& report) {
    std::vector<Member> members;
    try {
        for (std::size_t i = 0; i < record.set.files.size(); ++i)
            members.push_back(Inspect(FolderOf(record.path), record.tag, record.set.files, i));
    } catch (const Failure& failure) {
        report.Note(failure, KeptOldContentOf(record));
        return true;
    }
    if (!Settle(members, report) || !ForceToDisk(members, record.path, report)) return true;
    ::unlink(record.path.c_str());
    return false;
}

// The set recorded at `path`, under `first`'s name and `tag`: a whole record beside the first file
// it lists, of a set the program writes in its folder. Anything else is nothing; a record that
// cannot be read raises its failure.
std::optional<SetRecord> ReadRecord(const std::string& path, std::string_view first, std::string_view tag, const SetOfFolder& isSet) {
    std::optional<SetRecord> set = ReadSetRecordFile(path, tag);
    if (!set) return std::nullopt;
    std::vector<std::string> names;
    for (const RecordedFile& file : set->files) names.push_back(file.name);
    if (names.front() != first || !isSet(names)) return std::nullopt;
    return set;
}

// What a record that is not acted on leaves: its note, and the name of its first file and the
// tag that name its kept files.
struct Unread {
    Failure note;
    std::string first;
    std::string tag;
};

// The old content a record that is not acted on may have kept: every kept file of its folder
// bearing its tag, and the first file's beside the file its links lead to, where that is in
// another folder. Each is only named.
std::vector<std::string> KeptUnder(const Unread& record, const std::string& folder, const std::multimap<std::string, std::string>& keptByTag) {
    std::vector<std::string> kept;
    for (auto [at, end] = keptByTag.equal_range(record.tag); at != end; ++at) kept.push_back(at->second);
    std::sort(kept.begin(), kept.end());
    try {
        const std::string beside = KeptBeside(folder, record.first, record.tag);
        struct stat st {};
        if (!SamePlace(beside, folder + "/" + NameOf(beside)) && ::lstat(beside.c_str(), &st) == 0) kept.push_back(beside);
    } catch (const Failure&) {
    }
    return kept;
}

// The records in `folder`, the latest written first: a record left by an earlier write of the
// same files is settled on what the later one left. Records of the build before, which bear no
// order, go by the times the file system keeps. Anything else under a record's name, and a
// record that cannot be read, is noted with its kept old content and leaves a set for a later
// start. The sets written from now on are ordered after all of them.
int RecordsIn(const std::string& folder, const SetOfFolder& isSet, std::vector<Recorded>& records, Report& report, bool& setsLeft) {
    std::vector<Unread> unread;
    std::multimap<std::string, std::string> keptByTag;  // the kept files' paths by their tags
    const int listed = ForEachEntry(folder, [&](const FolderEntry& entry) {
        if (const std::optional<OwnName> kept = SplitOwnName(entry.name, kKeptSuffix)) keptByTag.emplace(std::string(kept->tag), entry.path);
        const std::optional<OwnName> own = SplitOwnName(entry.name, kSetRecordSuffix);
        if (!own) return;
        try {
            if (std::optional<SetRecord> set = ReadRecord(entry.path, own->target, own->tag, isSet)) {
                struct stat st {};
                const timespec written = ::lstat(entry.path.c_str(), &st) == 0 ? st.st_mtim : timespec{};
                OrderLaterSetsAfter(set->order);
                records.push_back({entry.path, std::string(own->tag), std::move(*set), written});
            } else {
                // No set the program wrote: not acted on.
                unread.push_back({Failure(kInvalidFileFormat, entry.path), std::string(own->target), std::string(own->tag)});
            }
        } catch (const Failure& failure) {
            unread.push_back({failure, std::string(own->target), std::string(own->tag)});
        }
    });
    // Nothing else can tell where such a record's old content lies; its set may be cut, and the
    // folder's temp files, which may hold the only copy of its new content, stay with it.
    for (Unread& record : unread) report.Note(std::move(record.note), KeptUnder(record, folder, keptByTag));
    setsLeft = setsLeft || !unread.empty();
    std::sort(records.begin(), records.end(), [](const Recorded& a, const Recorded& b) {
        return std::tie(a.set.order, a.written.tv_sec, a.written.tv_nsec, b.path) > std::tie(b.set.order, b.written.tv_sec, b.written.tv_nsec, a.path);
    });
    return listed;
}

}  // namespace

CutSetsRepaired CompleteCutSets(const std::string& folder, const SetOfFolder& isSet) {
    Report report;
    bool setsLeft = false;
    try {
        std::vector<Recorded> records;
        // A folder that is not there holds no set; one that cannot be listed may.
        if (const int listed = RecordsIn(folder, isSet, records, report, setsLeft); listed != 0 && listed != ENOENT) {
            report.Note(FailureFromErrno(listed, folder));
            setsLeft = true;
        }
        for (const Recorded& record : records) setsLeft = CompleteRecordedSet(record, report) || setsLeft;
    } catch (const std::bad_alloc&) {
        report.Note(FailureFromErrno(ENOMEM, folder));
        setsLeft = true;
    }
    return {report.Notes(), setsLeft};
}

}  // namespace tavelin
