// Files written together, cut short. A crash (a power cut, a kill) at any step of the write of a
// set leaves, once the program has started again on the folder, the whole set old or the whole
// set new, and nothing of the program's own naming beside it. A failure whose undo fails too
// never removes the only copy of the old content: it stays, the report names it, and the next
// start puts it back.
#include <gtest/gtest.h>

#include <cerrno>

#include "support/cut_sets.h"
#include "support/write_walk.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

class CutSets : public OnEveryDisk<SetWrite> {
protected:
    // Brings the old data onto the disk, as a write of the set finds it, with the program ended.
    bool Arrange(OldDataSession& session) {
        if (!session.Start([&](OldDataSession& s) { disk.Arrange(s); })) return false;
        session.fixture.Stop();
        files = set.files();
        oldContents = Contents(files);
        newContents = NewContents(files);
        return true;
    }
    // True when the set's files hold all their old content or all their new.
    bool AllOldOrAllNew() const {
        const std::vector<std::string> now = Contents(files);
        return now == oldContents || now == newContents;
    }

    const SetWrite& set = second();
    SetFiles files;
    std::vector<std::string> oldContents, newContents;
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
        ASSERT_TRUE(Arrange(session));
        ASSERT_EQ(WriteInAChild(set, killAt), killAt <= std::size_t(steps) ? -1 : steps);
        session.fixture.boxes.Clear();
        ASSERT_TRUE(session.fixture.Start());
        if (killAt > std::size_t(steps))
            EXPECT_TRUE(Contents(files) == newContents);
        else
            EXPECT_TRUE(AllOldOrAllNew()) << "the set is neither old nor new";
        EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
        EXPECT_EQ(OwnFilesIn(disk.elsewhere()), std::vector<std::string>{});
        EXPECT_FALSE(session.FailureReported());
    }
}

// A power cut on a file system that keeps no order of its changes (FAT, exFAT) may keep some of
// the entries made since the folder was last forced to disk and lose others. Here the writer is
// killed at each step, and the set's record, where it is not yet on disk, is lost while all else
// is kept: once the program starts again, the set is all old or all new, and no kept old content
// is left without the start naming it.
TEST_P(CutSets, APowerCutThatLosesTheRecordLeavesNoKeptFileUnnamed) {
    const int steps = StepsOf(disk, set);
    ASSERT_GT(steps, 0);
    int lost = 0;
    for (std::size_t killAt = 1; killAt <= std::size_t(steps); ++killAt) {
        SCOPED_TRACE(testing::Message() << set.name << ": cut before step " << killAt << " of " << steps);
        OldDataSession session;
        ASSERT_TRUE(Arrange(session));
        bool recordLost = false;
        for (const std::string& path : NotOnDiskAtAKill(set, killAt, fs::path(files[0].first).parent_path().string()))
            if (path.find(kSetRecordSuffix) != std::string::npos) recordLost = fs::remove(path);
        if (!recordLost) continue;  // a kill as above
        ++lost;
        session.fixture.boxes.Clear();
        ASSERT_TRUE(session.fixture.Start());
        EXPECT_TRUE(AllOldOrAllNew());
        QStringList shown;
        for (const ShownMessage& box : session.fixture.boxes.shown()) shown << box.text;
        std::vector<std::string> left = OwnFilesIn(DataFolder());
        for (const std::string& path : OwnFilesIn(disk.elsewhere())) left.push_back(path);
        for (const std::string& path : left)
            EXPECT_TRUE(shown.join(u'\n').contains(QString::fromStdString("　元のデータ： " + path))) << path << " is left unnamed";
    }
    EXPECT_GT(lost, 0) << "no step left the record off the disk";
}

INSTANTIATE_TEST_SUITE_P(EverySet, CutSets,
                         ::testing::Combine(EveryDisk(),
                                            ::testing::ValuesIn(EverySet())),
                         DiskAndName<SetWrite>);

// A write of a set whose last rename fails, and whose putting back of the first file fails
// too: the old content of that file stays under its kept name, the report names that file, and
// the set's record and the last file's temp file stay, so that the next start puts the old
// content back.
using FailedUndo = OnEveryDisk<const char*>;

TEST_P(FailedUndo, TheOldContentIsKeptAndNamedUntilTheNextStartPutsItBack) {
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
    std::vector<std::string> kept, records, others;
    for (const auto& [path, value] : run.untilRestart) {
        const std::string name = fs::path(path).filename().string();
        if (name.starts_with(keptName)) kept.push_back(path);
        else if (name.find(kSetRecordSuffix) != std::string::npos) records.push_back(path);
        else if (IsOwnName(name)) others.push_back(path);
    }
    ASSERT_EQ(kept.size(), 1u) << "the old content of " << set[0] << " is kept once";
    EXPECT_EQ(records.size(), 1u) << "the set's record stays for the next start";
    ASSERT_EQ(others.size(), 1u) << "with the last file's temp file, which tells it was never placed";
    EXPECT_TRUE(fs::path(others[0]).filename().string().starts_with(fs::path(set[1]).filename().string() + std::string(kTempSuffix)));
    EXPECT_EQ(Content(run.untilRestart.at(kept[0])), Content(run.before.files.at(set[0])));
    EXPECT_NE(Content(run.untilRestart.at(set[0])), Content(run.before.files.at(set[0])));  // it could not go back
    EXPECT_EQ(run.untilRestart.at(set[1]), run.before.files.at(set[1]));
    const QRegularExpression named(QStringLiteral("\r　元のデータ： /\\S*/%1 に残っています。\r")
                                       .arg(QRegularExpression::escape(QString::fromStdString(fs::path(kept[0]).filename().string()))));
    EXPECT_TRUE(std::any_of(run.shown.begin(), run.shown.end(), [&](const QString& text) { return named.match(text).hasMatch(); }))
        << run.shown.join(u'\n').toStdString();
    // The next start puts the old content back: the set is all old, and nothing of ours is left.
    EXPECT_EQ(FileDifferences(run.before.files, run.after.files), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EverySet, FailedUndo,
                         ::testing::Combine(EveryDisk(),
                                            ::testing::Values("SavedSideOverTheOldOne", "SampleLoad")),
                         DiskAndName<const char*>);

}  // namespace
}  // namespace tavelin
