// Files written together, cut short. A crash (a power cut, a kill) at any step of the write of a
// set leaves, once the program has started again on the folder, the whole set old or the whole
// set new, and nothing of the program's own naming beside it. A failure whose undo fails too
// never removes the only copy of the old content: it stays, and the report names it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "data/settings_file.h"
#include "support/write_walk.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

// A set the program writes, with the new bytes of each file.
struct SetWrite {
    const char* name;
    std::function<std::vector<std::pair<std::string, std::string>>()> files;
    bool firstIsNew = false;  // the first file is made, never replacing one (a new saved side)
};

void PrintTo(const SetWrite& set, std::ostream* out) { *out << set.name; }
std::string ParamName(const SetWrite& set) { return set.name; }

const SetWrite kSets[] = {
    {"SavedSideOverTheOldOne",
     [] { return std::vector<std::pair<std::string, std::string>>{{PostcardFolder() + "F0001.rtf", "{\\rtf1 new side}"},
                                                                  {PostcardFolder() + "F0001.txt", "new side"}}; }},
    {"NewSavedSide",
     [] { return std::vector<std::pair<std::string, std::string>>{{PostcardFolder() + "F0002.rtf", "{\\rtf1 new side}"},
                                                                  {PostcardFolder() + "F0002.txt", "new side"}}; },
     true},
    {"SampleLoad",
     [] { return std::vector<std::pair<std::string, std::string>>{{EntryFilePath(), OldEntryFile().substr(0, 3 * EntryRecord::kSize)},
                                                                  {ApplicantFilePath(), ""}}; }},
};

// Writes `set` as the program does, in a child process that is killed before its step `killAt`
// (from 1; 0: never); returns how many steps the write asked for, or -1 when it was killed.
int WriteInAChild(const SetWrite& set, std::size_t killAt) {
    const auto files = set.files();
    OpenFiles().CloseAll();
    const pid_t pid = fork();
    if (pid == 0) {
        std::size_t steps = 0;
        SetWriteFailureForTests([&](WriteStep, const std::string&) {
            if (++steps == killAt) ::raise(SIGKILL);
            return 0;
        });
        try {
            WriteFilesAtomically({{.path = files[0].first, .bytes = files[0].second, .replace = !set.firstIsNew},
                                  {.path = files[1].first, .bytes = files[1].second}});
        } catch (...) {
            _exit(255);
        }
        _exit(int(steps));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -2;
}

// The bytes of each file of the set, "(none)" for a missing one.
std::vector<std::string> Contents(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> contents;
    for (const auto& [path, bytes] : files) contents.push_back(fs::exists(path) ? ReadWholeFile(path) : "(none)");
    return contents;
}

bool IsOwnName(const std::string& name) {
    static const QRegularExpression own(QStringLiteral("\\.tavelin-(tmp|old|set)-[A-Za-z0-9]{6}$"));
    return own.match(QString::fromStdString(name)).hasMatch();
}

// The files of the program's own naming (temp, kept, set records) below `folder`.
std::vector<std::string> OwnFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    if (folder.empty()) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (IsOwnName(entry.path().filename().string())) found.push_back(entry.path().string());
    return found;
}

class CutSets : public OnEveryDisk<SetWrite> {
protected:
    const SetWrite& set = second();
};

// The steps the set's write asks for, counted on a folder of its own.
int StepsOf(const DataDisk& disk, const SetWrite& set) {
    OldDataSession session;
    if (!session.Start([&](OldDataSession& s) { disk.Arrange(s); })) return 0;
    session.fixture.Stop();
    return WriteInAChild(set, 0);
}

TEST_P(CutSets, ACrashAtAnyStepLeavesTheSetAllOldOrAllNewOnceTheProgramStartsAgain) {
    const int steps = StepsOf(disk, set);
    ASSERT_GT(steps, 0);
    for (std::size_t killAt = 1; killAt <= std::size_t(steps) + 1; ++killAt) {
        SCOPED_TRACE(testing::Message() << set.name << ": killed before step " << killAt << " of " << steps);
        OldDataSession session;
        ASSERT_TRUE(session.Start([&](OldDataSession& s) { disk.Arrange(s); }));
        session.fixture.Stop();
        const auto files = set.files();
        const std::vector<std::string> oldContents = Contents(files);
        std::vector<std::string> newContents;
        for (const auto& [path, bytes] : files) newContents.push_back(bytes);
        ASSERT_EQ(WriteInAChild(set, killAt), killAt <= std::size_t(steps) ? -1 : steps);
        session.fixture.boxes.Clear();
        ASSERT_TRUE(session.fixture.Start());
        const std::vector<std::string> now = Contents(files);
        if (killAt > std::size_t(steps))
            EXPECT_TRUE(now == newContents);
        else
            EXPECT_TRUE(now == oldContents || now == newContents)
                << "the set is neither old nor new: " << now[0].size() << " and " << now[1].size() << " bytes";
        EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
        EXPECT_EQ(OwnFilesIn(disk.elsewhere()), std::vector<std::string>{});
        EXPECT_FALSE(session.FailureReported());
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, CutSets,
                         ::testing::Combine(EveryDisk(),
                                            ::testing::ValuesIn(kSets)),
                         DiskAndName<SetWrite>);

// A write of a set whose last rename fails, and whose putting back of the first file fails
// too: the old content of that file stays under its kept name, the report names that file, and
// the next start leaves it there.
using FailedUndo = OnEveryDisk<const char*>;

TEST_P(FailedUndo, TheOldContentIsKeptAndNamedWhenItCannotGoBack) {
    const Rewrite& rewrite = *std::find_if(Rewrites().begin(), Rewrites().end(),
                                           [&](const Rewrite& r) { return std::string(r.name) == second(); });
    std::vector<std::string> set;  // the files of the set, as the steps name them
    const Attempt run = RunWith(
        rewrite, disk,
        [&](std::size_t, const Step& step) {
            if (step.step == WriteStep::OpenTarget) set.push_back(step.path);
            const bool lastRename = step.step == WriteStep::Rename && set.size() == 2 && step.path == set[1];
            return lastRename || step.step == WriteStep::PutBack ? EIO : 0;
        },
        true);
    ASSERT_EQ(set.size(), 2u);
    ASSERT_TRUE(run.reported);
    // The kept file lies beside the file written: the file a link names, on SymlinkedFiles.
    const std::string keptName = fs::path(set[0]).filename().string() + std::string(kKeptSuffix);
    std::vector<std::string> kept, own;
    for (const auto& [path, value] : run.after.files) {
        const std::string name = fs::path(path).filename().string();
        if (name.starts_with(keptName)) kept.push_back(path);
        else if (IsOwnName(name)) own.push_back(path);
    }
    ASSERT_EQ(kept.size(), 1u) << "the old content of " << set[0] << " is kept once";
    EXPECT_EQ(own, std::vector<std::string>{}) << "the write left no temp file and no record";
    EXPECT_EQ(Content(run.after.files.at(kept[0])), Content(run.before.files.at(set[0])));
    EXPECT_NE(Content(run.after.files.at(set[0])), Content(run.before.files.at(set[0])));  // it could not go back
    EXPECT_EQ(run.after.files.at(set[1]), run.before.files.at(set[1]));
    const QRegularExpression named(QStringLiteral("\r　元のデータ： /\\S*/%1 に残っています。\r")
                                       .arg(QRegularExpression::escape(QString::fromStdString(fs::path(kept[0]).filename().string()))));
    EXPECT_TRUE(std::any_of(run.shown.begin(), run.shown.end(), [&](const QString& text) { return named.match(text).hasMatch(); }))
        << run.shown.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EverySet, FailedUndo,
                         ::testing::Combine(EveryDisk(),
                                            ::testing::Values("SavedSideOverTheOldOne", "SampleLoad")),
                         DiskAndName<const char*>);

}  // namespace
}  // namespace tavelin
