// Whole-file replacement that never leaves a file lost or half-written, and cleans up after a
// replacement that was cut short.
//
// A file is rewritten by writing a temp file beside it, named after it: its name followed by
// kTempSuffix and six random characters (設定.int.tavelin-tmp-a8Kz0Q). The folder is opened and
// the file opened for writing first, so that a file or folder that cannot be written fails the
// write before anything is made. The temp file takes the file's permission bits, is forced to
// disk and renamed over the file; the rename is the moment the write is done. The folder is
// forced to disk afterwards; that no longer undoes the write. A temp file that a crash left
// behind is removed the next time its file is written, and at start-up beside the files the
// program writes. No file of any other name is ever removed: a person's copies
// (設定.int.bak001, 応募者.dat.2024v1) sit beside the program's files.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavelin {

inline constexpr std::string_view kTempSuffix = ".tavelin-tmp-";

// The steps of a write, in the order a rewrite takes them. Record writes into a file held open
// take only Write.
enum class WriteStep {
    OpenFolder,  // the folder is opened, to force its entries to disk later
    OpenTarget,  // the file to replace is opened for writing: it may be written
    Create,      // the temp file is made
    Write,       // bytes go into the temp file (or into a record file in place)
    Sync,        // the temp file is forced to disk
    KeepOld,     // a file replaced before the last of a set is kept under a temp name until the set is in place
    Rename,      // the temp file takes the file's name: from here the write is done
    SyncFolder,  // the folder is forced to disk
};

// A test's hook, asked before every step: an errno makes that step fail as the system call
// would with it (a write then fails half-way), 0 lets it run. Null: no hook.
void SetWriteFailureForTests(std::function<int(WriteStep, const std::string& path)> hook);
// The errno the hook wants step `step` on `path` to fail with, 0 when none.
int InjectedWriteFailure(WriteStep step, const std::string& path);

// Writes all of `bytes` at `offset` of the open file `fd`, raising a Failure for `path` when it
// cannot.
void WriteAllAt(int fd, long long offset, std::string_view bytes, const std::string& path);

// One file of a set written together.
struct FileWrite {
    std::string path;
    std::string_view bytes;
    bool replace = true;  // false: made only where no file of that name exists
    bool sync = true;     // false for a scratch file nothing reads: it is not forced to disk
};

// Writes every file of `files` beside its target and puts them in place in order; the last one's
// rename completes the set. A failure before that changes none of the files (those already
// renamed get their old bytes back) and raises a Failure; no temp file is left.
void WriteFilesAtomically(std::initializer_list<FileWrite> files);

// One file replaced (or made) as WriteFilesAtomically does it.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// As WriteFileAtomically, but never replaces a file: when `path` exists (or appears meanwhile)
// nothing is written and a Failure is raised.
void CreateFileAtomically(const std::string& path, std::string_view bytes);

// Puts the complete file `from` in place of `to` in one rename, as a rewrite puts its temp file:
// `from` takes `to`'s permission bits and is forced to disk first.
void RenameIntoPlace(const std::string& from, const std::string& to);

// True when `name` is the name of a temp file this program makes for the file named `target`
// (both plain file names, no folder).
bool IsTempFileNameFor(std::string_view name, std::string_view target);

// Removes the temp files an interrupted rewrite of `path` left beside it. Never fails.
void RemoveLeftoverTempFiles(const std::string& path);

// Removes from `folder` the temp files of every file named there for which `writtenHere` is
// true. Never fails.
void RemoveLeftoverTempFilesIn(const std::string& folder, const std::function<bool(std::string_view name)>& writtenHere);

// Removes the file at `path`; one that is not there is no failure, any other is raised.
void RemoveIfPresent(const std::string& path);

// The whole content of the file at `path`; raises a Failure when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace tavelin
