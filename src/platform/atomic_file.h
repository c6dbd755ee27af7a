// Whole-file replacement that never leaves a file lost or half-written, on any file system a
// user may keep the data on (FAT and exFAT sticks have no hard links) and through a symlinked
// file.
//
// A file is rewritten by writing a temp file beside it, named after it: its name followed by
// kTempSuffix and six random characters (設定.int.tavelin-tmp-a8Kz0Q). When the file is a
// symlink, the file it names is the one written, beside it, and the link stays. The folder is
// opened and the file opened for writing first, so that a file or folder that cannot be written
// fails the write before anything is made. The temp file takes the file's permission bits, is
// forced to disk and renamed over the file; the rename is the moment the write is done. The
// folder is forced to disk afterwards; that no longer undoes the write. Files written together
// are a set (platform/file_set.h).
//
// A temp file that a crash left behind is removed the next time its file is written, and at
// start-up beside the files the program writes (platform/temp_sweep.h; unless a cut set there is
// left for a later start, to which its temp files may tell what happened). No file of any other
// name is ever removed on a guess: a person's copies (設定.int.bak001, 応募者.dat.2024v1) sit
// beside the program's files.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace tavelin {

inline constexpr std::string_view kTempSuffix = ".tavelin-tmp-";
inline constexpr std::string_view kKeptSuffix = ".tavelin-old-";
inline constexpr std::string_view kSetRecordSuffix = ".tavelin-set-";

// The steps of a write. Record writes into a file held open
// take only Write.
enum class WriteStep {
    OpenFolder,  // the folders are opened, to force their entries to disk later
    OpenTarget,  // the file to replace is opened for writing: it may be written
    Create,      // the temp file is made
    Write,       // bytes go into the temp file (or into a record file in place)
    Sync,        // the temp file is forced to disk
    RecordSet,   // a set of files is recorded, so that a crash from here is made whole at the next start
    KeepOld,     // a file replaced before the last of a set has its old content kept until the set is in place
    SyncSet,     // what a set did so far is forced to disk: before its first rename, and before its last
    Rename,      // the temp file takes the file's name: at the last file's, the write is done
    PutBack,     // after a failure, or at the start after a crash, a placed file gets its old content back
    EndSet,      // a kept file of a set is removed, the set being in place or undone
    SyncFolder,  // the folders are forced to disk
};

// A test's hook, asked before every step: an errno makes that step fail as the system call
// would with it (a write then fails half-way), 0 lets it run. Null: no hook.
void SetWriteFailureForTests(std::function<int(WriteStep, const std::string& path)> hook);
// The errno the hook wants step `step` on `path` to fail with, 0 when none.
int InjectedWriteFailure(WriteStep step, const std::string& path);

// What the file system offers, for tests that stand in for one that lacks something: FAT and
// exFAT have no hard links, and a FUSE file system may not refuse to replace a file in a rename.
struct FileSystemFeatures {
    bool hardLinks = true;
    bool exclusiveRename = true;
};
void SetFileSystemForTests(FileSystemFeatures features);

// Writes all of `bytes` at `offset` of the open file `fd`, raising a Failure for `path` when it
// cannot.
void WriteAllAt(int fd, long long offset, std::string_view bytes, const std::string& path);

// The file a write of `path` writes: the file its symlinks name in the end, which need not exist
// (a link that names no file stands for the missing file there); `path` itself when it is no
// link. Raises a Failure naming `path` when a link cannot be followed: a loop, a link too long,
// a folder on the way that cannot be searched.
std::string ResolvedPath(const std::string& path);

// One file to write.
struct FileWrite {
    std::string path;
    std::string_view bytes;
    bool replace = true;  // false: made only where no file of that name exists
    // false for a scratch file nothing reads: neither it nor its folder is forced to disk, and
    // its old copy is removed just before the rename, since a rename over a file makes the file
    // system write the new one out at once.
    bool sync = true;
};

// Writes `file` beside its target and renames it into place. A failure before the rename changes
// nothing and raises a Failure naming the file; no temp file is left. (A scratch file, not
// forced to disk, is removed just before its rename, which may then leave it missing.)
void WriteFileAtomically(const FileWrite& file);

// One file replaced (or made).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// As WriteFileAtomically, but never replaces a file: when `path` exists (or appears meanwhile)
// nothing is written and a Failure is raised.
void CreateFileAtomically(const std::string& path, std::string_view bytes);

// True when `name` is the name of a temp file this program makes for the file named `target`
// (both plain file names, no folder).
bool IsTempFileNameFor(std::string_view name, std::string_view target);

// Removes the file at `path`; one that is not there is no failure, any other is raised.
void RemoveIfPresent(const std::string& path);

// The whole content of the file at `path`; raises a Failure when it cannot be read, failure 7
// when it does not fit in memory.
std::string ReadWholeFile(const std::string& path);

}  // namespace tavelin
