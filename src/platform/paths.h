// Where the program's files lie: everything is under the folder of the running executable.
#pragma once

#include <string>

namespace tavelin {

// The folder holding the program's executable, without a trailing separator (except "/").
std::string ProgramFolder();
// Points ProgramFolder at another folder (tests); an empty text restores the executable's.
void SetProgramFolderForTests(const std::string& folder);

// `path` with one trailing separator ensured; the empty text gives "/".
std::string AddBackslash(const std::string& path);

// Creates every missing folder of `path`, outermost first; failures are passed over silently.
void MakeFolders(const std::string& path);

// The data folder "DataCabinet/" under the program folder.
std::string DataFolder();
// The folder of the saved message sides, "DataCabinet/応募葉書/" under the program folder.
std::string PostcardFolder();

// True only when no file lies at `path` (its links followed), nor can (a file stands where a
// folder on the way would). A file that cannot be looked at
// (behind a folder that cannot be searched) is not missing: it is there for all the program can
// tell, and reading it reports why it cannot be read.
bool IsMissing(const std::string& path);

// Copies `source` over `destination`, replacing it; raises a Failure on any error.
void CopyFile(const std::string& source, const std::string& destination);

}  // namespace tavelin
