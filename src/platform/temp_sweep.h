// The sweep of temp files a crash left (platform/atomic_file.h): beside one file when it is
// written again, and at start-up beside every file the program writes in a folder and every file
// those of them that are links lead to. Only names of the program's own temp naming, beside a file
// it writes, are ever removed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavelin {

// Removes the temp files an interrupted rewrite of `path` left beside it; `path` is the file
// written, its links already followed. Never fails.
void RemoveLeftoverTempFiles(const std::string& path);

// Removes from `folder` the temp files of every file named there for which `writtenHere` is
// true, and those beside the files that such a name, when it is a symlink, names. Each folder is
// listed once for all the links that lead into it. Never fails.
void RemoveLeftoverTempFilesIn(const std::string& folder, const std::function<bool(std::string_view name)>& writtenHere);

}  // namespace tavelin
