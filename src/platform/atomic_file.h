// Whole-file replacement that never leaves a file lost or half-written.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames it over `path`.
// On failure `path` is unchanged, the partial file is removed and a Failure is raised.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// As WriteFileAtomically, but never replaces a file: when `path` exists (or appears meanwhile)
// nothing is written and a Failure is raised.
void CreateFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of the file at `path`; raises a Failure when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace tavelin
