// Every write the program makes, made to fail at each of its steps in turn, on every kind of
// place the data may lie: an ordinary disk, a file system without hard links (the stand-in, and
// a real exFAT file system where this machine can mount one) and data files that are symlinks.
// A failure before the new files are in place is reported and changes nothing: every file keeps
// its bytes and permission bits, every link stays, nothing is left beside them, and the screens
// show what they showed. A failure after it (the kept old files or the folder) is not the
// write's: the write is done, nothing is reported, and files and screens are exactly those of a
// write that met no failure, at once or, for what a set kept until it was done, once the
// program has started again.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <tuple>

#include "support/write_walk.h"

namespace tavelin {
namespace {

// The writes an action made, as the steps show them: a set of files put in place together
// (from opening their folders to forcing them to disk, done at its last rename), or one record
// written in place (never done when it fails, since the record's old bytes go back).
struct WriteSet {
    std::size_t first = 0, last = 0;
    std::optional<std::size_t> done;  // the step after which a failure no longer undoes the set
    std::set<std::string> files;
};

std::vector<WriteSet> SetsOf(const std::vector<Step>& steps) {
    std::vector<WriteSet> sets;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].step != WriteStep::OpenFolder) {
            sets.push_back({i, i, std::nullopt, {steps[i].path}});  // a record written in place
            continue;
        }
        WriteSet set{i, i, std::nullopt, {}};
        for (; set.last < steps.size() && steps[set.last].step != WriteStep::SyncFolder; ++set.last) {
            if (steps[set.last].step == WriteStep::OpenTarget) set.files.insert(steps[set.last].path);
            if (steps[set.last].step == WriteStep::Rename) set.done = set.last;
        }
        sets.push_back(set);
        i = set.last;
    }
    return sets;
}

// A step after a set's last rename: its failure leaves the set done.
bool AfterTheCommit(WriteStep step) { return step == WriteStep::EndSet || step == WriteStep::SyncFolder; }

class FailingWrites : public OnEveryDisk<Rewrite> {
protected:
    const Rewrite& rewrite = second();
};

TEST_P(FailingWrites, AFailureAtAnyStepChangesNothingOrCompletesTheWrite) {
    const Attempt done = RunWith(rewrite, disk, {});
    ASSERT_FALSE(done.reported) << done.shown.join(u'\n').toStdString();
    ASSERT_FALSE(FileDifferences(done.before.files, done.after.files).empty()) << "the action wrote nothing";
    const std::vector<WriteSet> sets = SetsOf(done.steps);
    // The action's own write: its first set of files put in place, or its record.
    const auto main = std::find_if(sets.begin(), sets.end(), [&](const WriteSet& s) { return done.steps[s.first].step == WriteStep::OpenFolder; });
    const WriteSet& own = main != sets.end() ? *main : sets.front();
    for (std::size_t i = 0; i < done.steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << rewrite.name << ": step " << i + 1 << " (" << int(done.steps[i].step) << ") on "
                                        << done.steps[i].path);
        const bool committed = AfterTheCommit(done.steps[i].step);
        const Attempt run =
            RunWith(rewrite, disk, [&](std::size_t n, const Step&) { return n == i + 1 ? EIO : 0; }, committed);
        const auto failing = std::find_if(sets.begin(), sets.end(), [&](const WriteSet& s) { return s.first <= i && i <= s.last; });
        const bool quiet = failing != sets.end() && std::all_of(failing->files.begin(), failing->files.end(),
                                                                [&](const std::string& f) { return rewrite.quiet.count(f) != 0; });
        const auto isDone = [&](const WriteSet& s) { return committed || s.last < i || (s.done && *s.done < i); };
        EXPECT_EQ(run.reported, !committed && !quiet) << run.shown.join(u'\n').toStdString();
        // A file holds what it held before, unless the set that writes it was done before the
        // failing step: then it holds what a write without failure left.
        std::map<std::string, std::string> expected = run.before.files;
        for (const WriteSet& set : sets) {
            if (!isDone(set)) continue;
            for (const std::string& path : set.files) {
                if (done.after.files.count(path))
                    expected[path] = done.after.files.at(path);
                else
                    expected.erase(path);
            }
        }
        EXPECT_EQ(FileDifferences(expected, run.after.files), std::vector<std::string>{});
        EXPECT_EQ(ScreenDifference(isDone(own) ? done.after.screens : run.before.screens, run.after.screens), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FailingWrites,
                         ::testing::Combine(EveryDisk(),
                                            ::testing::ValuesIn(Rewrites())),
                         DiskAndName<Rewrite>);

// Through symlinked files, every rewrite writes the file the link names, beside it, and the
// link stays: what the files then hold is what the same write leaves on files that are no links.
class SymlinkedFiles : public ::testing::TestWithParam<Rewrite> {};

TEST_P(SymlinkedFiles, EveryWriteGoesToTheFileTheLinkNamesAndTheLinkStays) {
    const DataDisk symlinked(Disk::Symlinked);
    const Attempt run = RunWith(GetParam(), symlinked, {});
    const Attempt plain = RunWith(GetParam(), DataDisk(Disk::Ordinary), {});
    ASSERT_FALSE(run.reported) << run.shown.join(u'\n').toStdString();
    std::set<std::string> linked;
    for (const auto& [path, value] : run.before.files) {
        if (LinkTarget(value).empty()) continue;
        linked.insert(path);
        ASSERT_TRUE(run.after.files.count(path)) << path;
        EXPECT_EQ(LinkTarget(run.after.files.at(path)), LinkTarget(value)) << path << " is no longer the same link";
    }
    const std::set<std::string> dataFiles = {"/DataCabinet/応募実績DB.dat", "/DataCabinet/応募者.dat", "/DataCabinet/設定.int",
                                             "/DataCabinet/コメントテンプレート.xdt", "/DataCabinet/MyFont.csv",
                                             "/DataCabinet/応募葉書/F0001.rtf", "/DataCabinet/応募葉書/F0001.txt"};
    EXPECT_EQ(linked, dataFiles);
    std::map<std::string, std::string> contents;
    for (const auto& [path, value] : run.after.files) contents[path] = Content(value);
    EXPECT_EQ(FileDifferences(plain.after.files, contents), std::vector<std::string>{});
    EXPECT_EQ(ScreenDifference(plain.after.screens, run.after.screens), "");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SymlinkedFiles, ::testing::ValuesIn(Rewrites()),
                         [](const ::testing::TestParamInfo<Rewrite>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelin
