// Files written together, all or none: a saved message side's .rtf and .txt, the entry and
// applicant files of a sample load.
//
// Each file is written into a temp file beside its target, as a single rewrite does. Before the
// first rename, the set is recorded beside its first file (platform/set_record.h), with where the
// old content of each file it replaces but the last will be kept (kKeptSuffix, the record's tag);
// the record is forced to disk, and only then is that content kept: by a hard link, or, where the
// file system has none, by a copy. The kept files and their folders are forced to disk; then the
// files are renamed into place in order, the renames before the last forced to disk before it,
// since the last rename completes the set. Once the renames are on disk, the kept files go, and
// once that is on disk, the record: on a file system that keeps no order of its changes (FAT,
// exFAT), no start ever finds a kept file without its record, nor a last rename without the ones
// before it.
//
// A failure before the last rename puts the old contents back and removes what the set made. A
// kept file that cannot go back is never removed: the failure names it, and the record stays, so
// that the next start puts it back (platform/cut_sets.h). A crash anywhere leaves the record for
// the next start to make the set whole.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/atomic_file.h"

namespace tavelin {

// Writes every file of `files`, all named in one folder, beside its target and puts them in
// place in order. A failure before the last rename changes none of the files and raises a
// Failure; no temp file is left. Where a file cannot be put back, the Failure names its kept old
// content, and the record stays for the next start. A single file is written as
// WriteFileAtomically does.
void WriteFilesAtomically(std::initializer_list<FileWrite> files);

// Orders every set recorded from now on after a record bearing `order` that lies on disk (the
// start reads them all), whatever the clock says: a clock set back since it was written, or a
// folder brought from another machine, cannot order a later write before it.
void OrderLaterSetsAfter(std::uint64_t order);
// Forgets every order given or found, as a new run of the program starts.
void ForgetSetOrdersForTests();

}  // namespace tavelin
