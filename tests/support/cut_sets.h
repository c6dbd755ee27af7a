// Sets of files written together, cut by a crash: a child process writes a set as the program
// does and is killed (SIGKILL) at a chosen step, leaving exactly what a power cut there leaves.
#pragma once

#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "platform/file_set.h"
#include "platform/file_steps.h"
#include "platform/file_table.h"
#include "support/old_entries.h"

namespace tavelin {

// The files of a set with the new bytes of each.
using SetFiles = std::vector<std::pair<std::string, std::string>>;

// A set the program writes.
struct SetWrite {
    const char* name;
    std::function<SetFiles()> files;
    bool firstIsNew = false;  // the first file is made, never replacing one (a new saved side)
};

inline void PrintTo(const SetWrite& set, std::ostream* out) { *out << set.name; }
inline std::string ParamName(const SetWrite& set) { return set.name; }

// A saved side's pair, `number` (F0001), with new content.
inline SetFiles SavedSidePair(int number) {
    const std::string name = PostcardFolder() + "F" + std::string(4 - std::to_string(number).size(), '0') + std::to_string(number);
    return {{name + ".rtf", "{\\rtf1 new side " + std::to_string(number) + "}"}, {name + ".txt", "new side"}};
}

// The sets of the old data (support/old_entries.h): its saved side written again, a new saved
// side, and the sample load.
inline const std::vector<SetWrite>& EverySet() {
    static const std::vector<SetWrite> sets = {
        {"SavedSideOverTheOldOne", [] { return SavedSidePair(1); }},
        {"NewSavedSide", [] { return SavedSidePair(2); }, true},
        {"SampleLoad", [] { return SetFiles{{EntryFilePath(), OldEntryFile().substr(0, 3 * EntryRecord::kSize)}, {ApplicantFilePath(), ""}}; }},
    };
    return sets;
}

inline const SetWrite& SetNamed(std::string_view name) {
    return *std::find_if(EverySet().begin(), EverySet().end(), [&](const SetWrite& set) { return set.name == name; });
}

// Writes `files` as the program writes a set, in a child process that `kill` may kill at a step
// (it is asked with the step's number, from 1, the step and its file); returns how many steps the
// write asked for, or -1 when it was killed.
inline int WriteInAChild(const SetFiles& files, bool firstIsNew,
                         const std::function<bool(std::size_t, WriteStep, const std::string&)>& kill) {
    OpenFiles().CloseAll();
    const pid_t pid = fork();
    if (pid == 0) {
        std::size_t steps = 0;
        SetWriteFailureForTests([&](WriteStep step, const std::string& path) {
            if (kill(++steps, step, path)) ::raise(SIGKILL);
            return 0;
        });
        try {
            WriteFilesAtomically({{.path = files[0].first, .bytes = files[0].second, .replace = !firstIsNew},
                                  {.path = files[1].first, .bytes = files[1].second}});
        } catch (...) {
            _exit(255);
        }
        _exit(int(steps));
    }
    // The child drew its tags from a copy of this process's random state: drawn here too, so
    // that the next set written, as a later write of the same run, bears tags of its own.
    for (int i = 0; i < 16; ++i) RandomTag();
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -2;
}

// Writes `set` and kills the writer before its step `killAt` (from 1; 0: never).
inline int WriteInAChild(const SetWrite& set, std::size_t killAt) {
    return WriteInAChild(set.files(), set.firstIsNew, [&](std::size_t step, WriteStep, const std::string&) { return step == killAt; });
}

// Writes `files` and kills the writer just before the last file's rename: the first file is
// new, the last is old. True when the writer was killed there.
inline bool CutBeforeTheLastRename(const SetFiles& files, bool firstIsNew = false) {
    return WriteInAChild(files, firstIsNew, [&](std::size_t, WriteStep step, const std::string& path) {
               return step == WriteStep::Rename && path == files.back().first;
           }) == -1;
}

// The bytes of each file of the set, "(none)" for a missing one.
inline std::vector<std::string> Contents(const SetFiles& files) {
    std::vector<std::string> contents;
    for (const auto& [path, bytes] : files) contents.push_back(std::filesystem::exists(path) ? ReadWholeFile(path) : "(none)");
    return contents;
}

inline std::vector<std::string> NewContents(const SetFiles& files) {
    std::vector<std::string> contents;
    for (const auto& [path, bytes] : files) contents.push_back(bytes);
    return contents;
}

inline bool IsOwnName(const std::string& name) {
    static const QRegularExpression own(QStringLiteral("\\.tavelin-(tmp|old|set)-[A-Za-z0-9]{6}$"));
    return own.match(QString::fromStdString(name)).hasMatch();
}

// The files of the program's own naming (temp, kept, set records) below `folder`.
inline std::vector<std::string> OwnFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    if (folder.empty()) return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (IsOwnName(entry.path().filename().string())) found.push_back(entry.path().string());
    return found;
}

// The names of the program's own files in `folder`, sorted.
inline std::vector<std::string> OwnNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (IsOwnName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes `set` and kills the writer before its step `killAt`, as a power cut there on a file
// system that keeps no order of its changes: returns the program's own files made in `folder`
// since its entries were last forced to disk (by a set's sync or its end's), which such a cut
// may lose while it keeps others. Empty, too, when the writer was not killed.
inline std::vector<std::string> NotOnDiskAtAKill(const SetWrite& set, std::size_t killAt, const std::string& folder) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {};
    std::vector<std::string> onDisk;
    bool known = false, syncing = false;
    WriteInAChild(set.files(), set.firstIsNew, [&](std::size_t step, WriteStep what, const std::string&) {
        // Asked before each step: a sync asked for at the step before has run.
        if (!known || syncing) onDisk = OwnNamesIn(folder);
        known = true;
        syncing = what == WriteStep::SyncSet || what == WriteStep::SyncFolder;
        if (step != killAt) return false;
        std::string lost;
        for (const std::string& name : OwnNamesIn(folder))
            if (!std::binary_search(onDisk.begin(), onDisk.end(), name)) lost += name + '\n';
        return ::write(pipe[1], lost.data(), lost.size()) == ssize_t(lost.size());
    });
    ::close(pipe[1]);
    std::string read(65536, '\0');
    const ssize_t n = ::read(pipe[0], read.data(), read.size());
    ::close(pipe[0]);
    std::vector<std::string> lost;
    std::istringstream lines(read.substr(0, n > 0 ? std::size_t(n) : 0));
    for (std::string name; std::getline(lines, name);) lost.push_back(folder + "/" + name);
    return lost;
}

}  // namespace tavelin
