// The steps the program's own writes are made of, shared by the rewrite of one file, the write
// of a set of files and the start-up repair of a set a crash cut: the program's own names beside
// a file, files made under them, renames that never replace, links, folder syncs and listings.
// Used only inside platform/.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace tavelin {

// What the file system offers (what a test stands in for).
const FileSystemFeatures& FileSystem();

// Raises the failure a test wants `step` on `path` to fail with.
void RunStep(WriteStep step, const std::string& path);
// Raises the failure of a system call that failed on `path` (errno is set), unless `ok`.
void Check(bool ok, const std::string& path);

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
bool Exists(const std::string& path);

// Six random letters and digits, which make each of the program's own names unique.
std::string RandomTag();
// True when `tag` is such a tag.
bool IsOwnTag(std::string_view tag);
// The tag that ends the path of one of the program's own files.
std::string TagOf(const std::string& ownPath);
// An own name of the program: the name of the file it belongs to, a suffix and a tag.
struct OwnName {
    std::string_view target;
    std::string_view tag;
};
// `name` taken apart as an own name with `suffix`; nothing when it is no such name.
std::optional<OwnName> SplitOwnName(std::string_view name, std::string_view suffix);

// Makes a hard link; fails as FAT and exFAT do where the file system has none.
int Link(const std::string& from, const std::string& to);
// The errors of a file system that has no hard links (FAT, exFAT, some network shares).
bool LacksHardLinks(int error);
// Gives the complete file `from` the name `to`, which must not be taken: refused with EEXIST
// when it is. A failure names `path`.
void RenameToFreeName(const std::string& from, const std::string& to, const std::string& path);
// Removes `path` when it is a regular file (never a folder, nor a link someone put there).
void RemoveRegularFile(const std::string& path);

// Makes a file of the program's own beside `beside`, named after it with `suffix` and a tag,
// with permission bits `mode` (the umask's when none), writes `bytes` into it and, when `sync`,
// forces it to disk; returns its name. A failure names `path`, the file the user knows, and
// leaves no such file.
std::string WriteOwnFile(const std::string& beside, std::string_view suffix, const std::string& path, std::string_view bytes,
                         std::optional<mode_t> mode, bool sync);

// The folders a write puts files into, open from its first step to its last, so that their
// entries can be forced to disk. A failure names the file, so that a missing folder reads as one.
class OpenFolders {
public:
    OpenFolders() = default;
    ~OpenFolders();
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;

    void OpenFolderOf(const std::string& file);
    // Forces every folder's entries to disk; 0, or the errno of the first that could not be.
    int Sync() const;

private:
    struct Folder {
        std::string path;
        int fd;
    };
    std::vector<Folder> folders_;
};

// One entry of a folder.
struct FolderEntry {
    std::string path;
    std::string name;
    unsigned char type;  // as the listing gives it

    bool IsLink() const;
};
// Calls fn(entry) for every entry of `folder` but "." and "..", once the whole folder is listed,
// so that fn may change it. Returns 0, or the errno of a folder that could not be listed whole
// (ENOMEM where its listing does not fit in memory); fn is then called for none.
int ForEachEntry(const std::string& folder, const std::function<void(const FolderEntry&)>& fn);

// One file of a write on its way into place.
struct Staged {
    const FileWrite* file;
    std::string target;          // the file written: file->path, or the file its links name
    std::optional<mode_t> mode;  // of the file it replaces; none when there is none
    std::string temp;            // the temp file, until renamed
    std::string kept;            // the replaced file's old content, until the set is in place
};

// `file` staged: its links followed, and the temp files an earlier crash left beside it removed.
Staged Stage(const FileWrite& file);
// Proves that the file `staged` replaces may be written (a regular file, opened for writing) and
// takes its permission bits; none when there is no such file.
void TakeMode(Staged& staged);
// Writes the new content into a temp file beside the target.
void WriteTemp(Staged& staged);
// Renames the temp file over the target (or to it, when it must be new).
void Place(Staged& staged);

}  // namespace tavelin
