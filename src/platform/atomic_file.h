// Whole-file replacement that never leaves a file lost or half-written, and cleans up after a
// replacement that was cut short.
//
// A file is rewritten by writing a temp file beside it, named after it: its name followed by
// kTempSuffix and six random characters (設定.int.tavelin-tmp-a8Kz0Q). The temp file is forced
// to disk, renamed over the target, and the folder is forced to disk, so after a crash or a
// power cut the target holds either its old or its new bytes. A temp file that a crash left
// behind is removed the next time its target is written, and by RemoveLeftoverTempFilesIn at
// start-up.
//
// Earlier versions named the temp file with a dot and six random letters and digits only
// (設定.int.aB3xYz). Those are removed only by the start-up sweep of the program's data folder,
// and only when their target lies beside them, they are still readable and writable by the
// owner alone as those versions left an unfinished one, and the six characters mix at least
// two of lower-case letters, upper-case letters and digits and are not a capitalised word: a
// suffix of one kind, or one such as "Backup", is what a person gives a copy of their own
// (設定.int.backup, 応募実績DB.dat.240501), and such files are never touched. A write never
// removes them: it may be writing into a folder the user chose.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

inline constexpr std::string_view kTempSuffix = ".tavelin-tmp-";

// Writes `bytes` to a new file beside `path`, forces it to disk, renames it over `path` and
// forces the folder to disk. On failure `path` is unchanged, the partial file is removed and a
// Failure is raised.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// As WriteFileAtomically, but never replaces a file: when `path` exists (or appears meanwhile)
// nothing is written and a Failure is raised.
void CreateFileAtomically(const std::string& path, std::string_view bytes);

// Puts the complete file `from` in place of `to` in one rename: `from` is forced to disk
// first and the folder after, so at every moment one of the two complete files is `to`.
void RenameIntoPlace(const std::string& from, const std::string& to);

// True when `name` is the name of a temp file this program makes for the file named `target`
// (both plain file names, no folder).
bool IsTempFileNameFor(std::string_view name, std::string_view target);

// Removes the temp files an interrupted rewrite of `path` left beside it. Never fails.
void RemoveLeftoverTempFiles(const std::string& path);

// Removes from `folder` every temp file of the program's own naming, and, with
// `earlierNamesToo`, every unfinished one of the earlier naming whose target exists there.
// Never fails.
void RemoveLeftoverTempFilesIn(const std::string& folder, bool earlierNamesToo);

// Removes the file at `path`; one that is not there is no failure, any other is raised.
void RemoveIfPresent(const std::string& path);

// The whole content of the file at `path`; raises a Failure when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace tavelin
