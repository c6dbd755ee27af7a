// The start-up repair of sets of files a crash cut between their renames (platform/file_set.h).
//
// It runs on whatever a crash, a person or another program left, so it trusts nothing it reads.
// A record is acted on only when it is whole (its checksum holds), a regular file no larger than
// a record can be, beside its first file, and names, by their plain names in its own folder,
// exactly a set the program writes there, with its kept files under its own tag; the files'
// links are followed as they are now, so a folder moved, copied or mounted elsewhere is made
// whole in place and no other folder is touched. Any other file under a record's name, and a
// record that cannot be read (cut short, damaged), is reported with the kept files of its folder
// that bear its tag, and left as it is, with the folder's temp files: its set may be cut. Several records of the same files are settled the latest first,
// by the order written in them.
//
// The decision rests on what the files hold, measured against the record's fingerprints, never
// on a file being absent. The files are renamed in order, so the last file whose rename changes
// its bytes tells how far the set came: when it holds its new content, the set is complete and
// what it kept goes; when it is known not to be placed (it holds its old content, or, for a file
// the set made, it is not there and its temp file still holds the new content), every file that
// holds its new content gets its old content back (a file the set made is removed) and the set is
// all old. When it holds neither, a person or another program changed it and no way can be told:
// every file stays as it is.
//
// Old content is put back only from beside the file as it is now. Where it is not there, it is
// looked for where the record says it was kept (a link changed since the crash, the folder copied
// with its links followed), to be found and named only. A file that holds neither what the set
// was decided to hold nor its old content, or whose old content cannot be put back, is never
// overwritten or removed; the report names it and where its old content is, or why that cannot be
// found. Once a set is settled so, its changes are forced to disk and its record goes. When a file
// reached through a link, its kept content or their folder cannot be reached (a disk not mounted,
// a folder that cannot be searched), nothing of that set is decided; when a putting back fails,
// the rest is done. Either way its record stays, the report says why and names the set's kept old
// content, and the next start tries again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace tavelin {

// True when `names`, in order, are the files of a set the program writes in the folder.
using SetOfFolder = std::function<bool(const std::vector<std::string>& names)>;

struct CutSetsRepaired {
    // Everything that kept a set, or the folder, from being made whole, each naming the file or
    // folder it concerns and the kept old content it leaves on disk; empty when all was made whole.
    std::vector<Failure> notes;
    // A set is left for a later start, or a record that is not acted on lies in the folder: the
    // temp files of the folder are part of what it knows.
    bool setsLeft = false;
};

// Makes whole every set recorded in `folder` that `isSet` accepts; the other sets are made whole
// whatever keeps one from it.
CutSetsRepaired CompleteCutSets(const std::string& folder, const SetOfFolder& isSet);

}  // namespace tavelin
