// The repair of a set of files on states a kill cannot leave but a file system or a person can:
// a last rename kept without the one before it (FAT keeps no order), a new last file gone with
// its temp file, removals that fail or cannot be shown on disk, a folder that cannot be listed.
// Nothing is decided beyond what the files show, and nothing of it is left unexplained.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/cut_sets.h"
#include "platform/file_steps.h"
#include "platform/file_set.h"
#include "platform/set_record.h"
#include "support/ordinary_user.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;  // name → bytes, in the set's folder

bool AnyPair(const std::vector<std::string>& names) { return names.size() == 2; }

class SetRepair : public ::testing::Test {
protected:
    void TearDown() override {
        SetWriteFailureForTests(nullptr);
        ForgetSetOrdersForTests();
    }

    void Put(const Files& files) {
        for (const auto& [name, bytes] : files) std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    Files Now() const {
        Files files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
};

// The record of a saved side's pair: the .rtf's old and new contents, then the .txt's (null: no
// file before), written `order`-th, the .rtf's old content kept at `keptAt`.
std::string RecordOf(const char* rtfBefore, const char* rtfAfter, const char* txtBefore, const char* txtAfter,
                     const std::string& keptAt = "F0001.rtf.tavelin-old-ABCDEF", std::uint64_t order = 1) {
    const auto fingerprint = [](const char* content) { return content ? FingerprintOf(content) : Fingerprint{}; };
    return SetRecordBytes({order,
                           {{"F0001.rtf", fingerprint(rtfBefore), FingerprintOf(rtfAfter), "TmpRtf", rtfBefore ? keptAt : ""},
                            {"F0001.txt", fingerprint(txtBefore), FingerprintOf(txtAfter), "TmpTxt", ""}}});
}

// The pair recorded as written over "old rtf" and "old txt", or made anew.
std::string PairRecord(bool isNew) {
    return isNew ? RecordOf(nullptr, "new rtf", nullptr, "new txt") : RecordOf("old rtf", "new rtf", "old txt", "new txt");
}

const std::string kRecord = "F0001.rtf.tavelin-set-ABCDEF";
const std::string kKept = "F0001.rtf.tavelin-old-ABCDEF";

// The notes of a repair in `folder`, each as its number, the name of what it concerns and the
// names of the kept old content it names: "58 F0001.rtf [F0001.rtf.tavelin-old-ABCDEF]".
std::vector<std::string> Described(const std::vector<Failure>& notes, const std::string& folder) {
    const auto name = [&](const std::string& path) { return path.starts_with(folder + "/") ? path.substr(folder.size() + 1) : path; };
    std::vector<std::string> described;
    for (const Failure& note : notes) {
        std::string text = std::to_string(note.number()) + " " + name(note.detail()) + " [";
        for (const std::string& kept : note.keptOldContent()) text += (text.ends_with("[") ? "" : " ") + name(kept);
        described.push_back(text + "]");
    }
    return described;
}

TEST_F(SetRepair, WhatTheFilesDoNotShowIsNeitherDecidedNorLeftUnexplained) {
    const struct {
        const char* what;
        bool isNew;
        Files left;
        Files after;
        std::vector<std::string> notes;
    } cases[] = {
        // FAT kept the last rename and lost the first: the set is not taken for complete.
        {"last rename without the first", false,
         {{"F0001.rtf", "old rtf"}, {kKept, "old rtf"}, {"F0001.rtf.tavelin-tmp-TmpRtf", "new rtf"}, {"F0001.txt", "new txt"}},
         {{"F0001.rtf", "old rtf"}, {kKept, "old rtf"}, {"F0001.rtf.tavelin-tmp-TmpRtf", "new rtf"}, {"F0001.txt", "new txt"}},
         {"58 F0001.rtf [" + kKept + "]"}},
        // A new pair whose .txt is not there, nor its temp file: that it is missing tells nothing,
        // so the new .rtf stays.
        {"new last file gone with its temp file", true, {{"F0001.rtf", "new rtf"}}, {{"F0001.rtf", "new rtf"}}, {"58 F0001.rtf []"}},
        // The same with the temp file there: the .txt was never placed, and the pair goes back.
        {"new last file not yet placed", true,
         {{"F0001.rtf", "new rtf"}, {"F0001.txt.tavelin-tmp-TmpTxt", "new txt"}},
         {{"F0001.txt.tavelin-tmp-TmpTxt", "new txt"}}, {}},
        // The .txt a person removed from the record's own folder, which is there: no way can be
        // told, and the .rtf stays with its old content kept and named.
        {"replaced last file removed", false,
         {{"F0001.rtf", "new rtf"}, {kKept, "old rtf"}}, {{"F0001.rtf", "new rtf"}, {kKept, "old rtf"}},
         {"53 F0001.txt []", "58 F0001.rtf [" + kKept + "]"}},
        // The kept file holds something else: it is no longer the old content, and stays.
        {"kept file changed", false,
         {{"F0001.rtf", "new rtf"}, {kKept, "changed"}, {"F0001.txt", "old txt"}},
         {{"F0001.rtf", "new rtf"}, {kKept, "changed"}, {"F0001.txt", "old txt"}}, {"58 F0001.rtf []", "321 " + kKept + " []"}},
        // The kept file is gone: the .rtf cannot go back.
        {"kept file gone", false,
         {{"F0001.rtf", "new rtf"}, {"F0001.txt", "old txt"}},
         {{"F0001.rtf", "new rtf"}, {"F0001.txt", "old txt"}}, {"58 F0001.rtf []", "53 " + kKept + " []"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        Put(c.left);
        Put({{kRecord, PairRecord(c.isNew)}});
        const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
        EXPECT_EQ(Now(), c.after);
        EXPECT_FALSE(repaired.setsLeft);
        EXPECT_EQ(Described(repaired.notes, folder), c.notes);
    }
}

// A pair made whole, its .rtf's old content kept through a link that has changed since: that
// content is looked for where it was kept, and named there, never removed; a place that cannot be
// looked at is named as such. Either way the record goes, since the report names the place.
TEST_F(SetRepair, OldContentKeptWhereALinkLedIsNamedThereAndNeverTouched) {
    QTemporaryDir otherDir;
    const std::string other = otherDir.path().toStdString();
    const std::string there = other + "/" + kKept, gone = other + "/gone/" + kKept;
    std::ofstream(there, std::ios::binary) << "old rtf";
    const struct {
        std::string keptAt;
        std::vector<std::string> notes;
    } cases[] = {
        {there, {"58 " + there + " [" + there + "]"}},
        {gone, {"76 " + gone + " []"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keptAt);
        Put({{"F0001.rtf", "new rtf"}, {"F0001.txt", "new txt"}, {kRecord, RecordOf("old rtf", "new rtf", "old txt", "new txt", c.keptAt)}});
        const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
        EXPECT_FALSE(repaired.setsLeft);
        EXPECT_EQ(Described(repaired.notes, folder), c.notes);
        EXPECT_EQ(Now(), (Files{{"F0001.rtf", "new rtf"}, {"F0001.txt", "new txt"}}));
        std::ifstream kept(there, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old rtf");
    }
}

// A set left for a later start, its .txt on a disk that is not there: the report names the .rtf's
// old content where it was kept through the link and where the link leads now, a copy of that
// folder.
TEST_F(SetRepair, ASetLeftForALaterStartNamesItsOldContentWhereverItIsKept) {
    QTemporaryDir otherDir;
    const std::string other = otherDir.path().toStdString();
    const std::string kept = other + "/O/" + kKept, copied = other + "/O2/" + kKept;
    fs::create_directories(other + "/O");
    fs::create_directories(other + "/O2");
    std::ofstream(kept, std::ios::binary) << "old rtf";
    std::ofstream(copied, std::ios::binary) << "old rtf";
    std::ofstream(other + "/O2/F0001.rtf", std::ios::binary) << "new rtf";
    fs::create_symlink(other + "/O2/F0001.rtf", folder + "/F0001.rtf");
    fs::create_symlink(other + "/gone/F0001.txt", folder + "/F0001.txt");
    Put({{kRecord, RecordOf("old rtf", "new rtf", "old txt", "new txt", kept)}});
    const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
    EXPECT_TRUE(repaired.setsLeft);
    EXPECT_EQ(Described(repaired.notes, folder),
              std::vector<std::string>{"76 " + other + "/gone/F0001.txt [" + kept + " " + copied + "]"});
}

// A record that is not acted on: cut short or damaged (its checksum no longer holds), or whole but
// naming a set the program does not write under its name. Its set may be cut and nothing else
// tells where its old content lies: the note names the record and every kept file of the folder
// bearing its tag, none of another tag, and the folder's temp files stay with it. Nothing changes.
TEST_F(SetRepair, ARecordThatIsNotActedOnNamesTheOldContentKeptUnderItsTag) {
    const std::string whole = PairRecord(false);
    std::string damaged = whole;
    damaged[damaged.size() / 2] ^= 1;
    std::optional<SetRecord> another = ParseSetRecord(whole, "ABCDEF");
    ASSERT_TRUE(another);
    another->files[0].name = "F0002.rtf";
    const std::pair<const char*, std::string> records[] = {
        {"cut short", whole.substr(0, whole.size() / 2)}, {"damaged", damaged}, {"of another set", SetRecordBytes(*another)}};
    for (const auto& [what, record] : records) {
        SCOPED_TRACE(what);
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        const Files left = {{"F0001.rtf", "new rtf"},
                            {kKept, "old rtf"},
                            {"F0001.txt.tavelin-old-ABCDEF", "old txt"},
                            {"F0001.rtf.tavelin-old-Other1", "another set's"},
                            {"F0001.txt", "old txt"},
                            {"F0001.txt.tavelin-tmp-TmpTxt", "new txt"},
                            {kRecord, record}};
        Put(left);
        const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
        EXPECT_TRUE(repaired.setsLeft);
        EXPECT_EQ(Described(repaired.notes, folder),
                  std::vector<std::string>{"321 " + kRecord + " [" + kKept + " F0001.txt.tavelin-old-ABCDEF]"});
        EXPECT_EQ(Now(), left);
    }
    // The .rtf a link into another folder: its old content was kept beside the file it leads to.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    QTemporaryDir otherDir;
    const std::string other = otherDir.path().toStdString();
    std::ofstream(other + "/F0001.rtf", std::ios::binary) << "new rtf";
    std::ofstream(other + "/" + kKept, std::ios::binary) << "old rtf";
    fs::create_symlink(other + "/F0001.rtf", folder + "/F0001.rtf");
    Put({{"F0001.txt", "old txt"}, {kRecord, damaged}});
    EXPECT_EQ(Described(CompleteCutSets(folder, AnyPair).notes, folder), std::vector<std::string>{"321 " + kRecord + " [" + other + "/" + kKept + "]"});
}

// A .txt written again with the same text: its rename tells nothing, so the .rtf tells how far
// the pair came.
TEST_F(SetRepair, ALastFileWhoseRenameChangesNoByteLeavesTheDecisionToTheOneBefore) {
    for (const char* rtf : {"old rtf", "new rtf"}) {
        SCOPED_TRACE(rtf);
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        Put({{"F0001.rtf", rtf}, {kKept, "old rtf"}, {"F0001.txt", "same txt"}, {kRecord, RecordOf("old rtf", "new rtf", "same txt", "same txt")}});
        const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
        EXPECT_EQ(repaired.notes.size(), 0u);
        EXPECT_EQ(Now(), (Files{{"F0001.rtf", rtf}, {"F0001.txt", "same txt"}}));
    }
}

// The same pair as the build before recorded it: no order, the old content kept beside each file.
std::string RecordOfTheBuildBefore(const char* rtfBefore, const char* rtfAfter, const char* txtBefore, const char* txtAfter) {
    const auto fingerprint = [](const char* content) {
        char text[40];
        const Fingerprint print = FingerprintOf(content);
        std::snprintf(text, sizeof text, "%lld:%016llx", print.size, static_cast<unsigned long long>(print.hash));
        return std::string(text);
    };
    const std::string body = "tavelin-set 2\nF0001.rtf\t" + fingerprint(rtfBefore) + "\t" + fingerprint(rtfAfter) + "\tTmpRtf\n" +
                             "F0001.txt\t" + fingerprint(txtBefore) + "\t" + fingerprint(txtAfter) + "\tTmpTxt\n";
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(FingerprintOf(body).hash));
    return body + "check " + check + "\n";
}

// A record left by a write whose putting back failed, then the same pair written again and cut:
// the later record is settled first, on what its write left, and the earlier one then on that,
// so the pair ends as it was before both. The order is the one the records bear, whatever times
// the file system gives them: equal ones (exFAT, a copy), or the earlier written the newer.
// Records of the build before bear none: they go by their times.
TEST_F(SetRepair, RecordsOfTheSameFilesAreSettledInTheOrderTheyWereWritten) {
    // The earlier record's name comes first, so its name never puts it last.
    const std::string earlier = "F0001.rtf.tavelin-set-AAAAAA", later = "F0001.rtf.tavelin-set-BBBBBB";
    const struct {
        bool ordered;
        int earlierIsNewerBy;
    } cases[] = {{true, 0}, {true, 3600}, {false, -3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ordered << " " << c.earlierIsNewerBy);
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        Put({{"F0001.rtf", "second rtf"}, {"F0001.txt", "old txt"},
             {earlier, c.ordered ? RecordOf("old rtf", "first rtf", "old txt", "first txt", "F0001.rtf.tavelin-old-AAAAAA", 41)
                                 : RecordOfTheBuildBefore("old rtf", "first rtf", "old txt", "first txt")},
             {"F0001.rtf.tavelin-old-AAAAAA", "old rtf"},
             {later, c.ordered ? RecordOf("first rtf", "second rtf", "old txt", "second txt", "F0001.rtf.tavelin-old-BBBBBB", 42)
                               : RecordOfTheBuildBefore("first rtf", "second rtf", "old txt", "second txt")},
             {"F0001.rtf.tavelin-old-BBBBBB", "first rtf"}});
        const timespec now{::time(nullptr), 0};
        const timespec times[2] = {now, now};
        const timespec shifted[2] = {{now.tv_sec + c.earlierIsNewerBy, 0}, {now.tv_sec + c.earlierIsNewerBy, 0}};
        ::utimensat(AT_FDCWD, (folder + "/" + later).c_str(), times, 0);
        ::utimensat(AT_FDCWD, (folder + "/" + earlier).c_str(), shifted, 0);
        const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
        EXPECT_EQ(repaired.notes.size(), 0u);
        EXPECT_EQ(Now(), (Files{{"F0001.rtf", "old rtf"}, {"F0001.txt", "old txt"}}));
    }
}

// A record on disk written with a clock far ahead of this one (another machine's, or this one's
// before it was set back): a set written after the start has read it is still ordered after it.
TEST_F(SetRepair, ASetWrittenAfterTheStartIsOrderedAfterEveryRecordItFoundWhateverTheClock) {
    const std::uint64_t ahead = 4000000000000000000u;  // in the year 2096
    Put({{"F0001.rtf", "new rtf"}, {"F0001.txt", "new txt"},
         {kRecord, RecordOf("old rtf", "new rtf", "old txt", "new txt", "F0001.rtf.tavelin-old-ABCDEF", ahead)}});
    EXPECT_EQ(CompleteCutSets(folder, AnyPair).notes.size(), 0u);
    SetWriteFailureForTests([&](WriteStep step, const std::string& path) {
        return (step == WriteStep::Rename && path.ends_with(".txt")) || step == WriteStep::PutBack ? EIO : 0;
    });
    EXPECT_THROW(WriteFilesAtomically({{.path = folder + "/F0001.rtf", .bytes = "newer rtf"}, {.path = folder + "/F0001.txt", .bytes = "newer txt"}}),
                 Failure);
    SetWriteFailureForTests(nullptr);
    std::vector<std::uint64_t> orders;
    for (const auto& [name, bytes] : Now())
        if (const std::optional<OwnName> own = SplitOwnName(name, kSetRecordSuffix))
            if (const std::optional<SetRecord> set = ParseSetRecord(bytes, own->tag)) orders.push_back(set->order);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_GT(orders[0], ahead);
}

// A pair written through a link into a folder whose name holds a tab, a CR and a "%", its undo
// failing: the record says where the old content is kept, and the next start puts it back.
TEST_F(SetRepair, ASetWrittenIntoAFolderOfAnyNameIsMadeWhole) {
    const std::string other = folder + "/sides\t2024\r 100%";
    fs::create_directory(other);
    std::ofstream(other + "/F0001.rtf", std::ios::binary) << "old rtf";
    fs::create_symlink(other + "/F0001.rtf", folder + "/F0001.rtf");
    Put({{"F0001.txt", "old txt"}});
    SetWriteFailureForTests([&](WriteStep step, const std::string& path) {
        return (step == WriteStep::Rename && path.ends_with(".txt")) || step == WriteStep::PutBack ? EIO : 0;
    });
    EXPECT_THROW(WriteFilesAtomically({{.path = folder + "/F0001.rtf", .bytes = "new rtf"}, {.path = folder + "/F0001.txt", .bytes = "new txt"}}),
                 Failure);
    SetWriteFailureForTests(nullptr);
    const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
    EXPECT_EQ(Described(repaired.notes, folder), std::vector<std::string>{});
    std::ifstream rtf(other + "/F0001.rtf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rtf), {}), "old rtf");
    EXPECT_TRUE(fs::is_symlink(folder + "/F0001.rtf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1);
}

// A write whose removal of its kept file fails, or whose renames or removals cannot be shown to
// be on disk, leaves its record with what it did not remove; the repair then finishes the set.
TEST_F(SetRepair, AnEndNotShownOnDiskLeavesTheRecordForTheRepair) {
    const struct {
        const char* what;
        WriteStep step;
        int occurrence;  // of the step in the write, from 1
        bool keptLeft;
    } cases[] = {
        {"renames not shown on disk", WriteStep::SyncFolder, 1, true},
        {"kept file not removed", WriteStep::EndSet, 1, true},
        {"removal not shown on disk", WriteStep::SyncFolder, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        Put({{"F0001.rtf", "old rtf"}, {"F0001.txt", "old txt"}});
        int seen = 0;
        SetWriteFailureForTests([&](WriteStep step, const std::string&) { return step == c.step && ++seen == c.occurrence ? EIO : 0; });
        WriteFilesAtomically({{.path = folder + "/F0001.rtf", .bytes = "new rtf"}, {.path = folder + "/F0001.txt", .bytes = "new txt"}});
        SetWriteFailureForTests(nullptr);
        std::size_t records = 0, kept = 0;
        for (const auto& [name, bytes] : Now()) {
            records += name.find(kSetRecordSuffix) != std::string::npos;
            kept += name.find(kKeptSuffix) != std::string::npos;
        }
        EXPECT_EQ(records, 1u);
        EXPECT_EQ(kept, c.keptLeft ? 1u : 0u);
        const CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
        EXPECT_EQ(repaired.notes.size(), 0u);
        EXPECT_EQ(Now(), (Files{{"F0001.rtf", "new rtf"}, {"F0001.txt", "new txt"}}));
    }
}

// The repair's own changes are shown on disk before its record goes: where they cannot be, the
// record stays and the next start finishes.
TEST_F(SetRepair, ARepairNotShownOnDiskKeepsItsRecord) {
    Put({{"F0001.rtf", "new rtf"}, {kKept, "old rtf"}, {"F0001.txt", "old txt"}, {kRecord, PairRecord(false)}});
    SetWriteFailureForTests([](WriteStep step, const std::string&) { return step == WriteStep::SyncFolder ? EIO : 0; });
    CutSetsRepaired repaired = CompleteCutSets(folder, AnyPair);
    SetWriteFailureForTests(nullptr);
    EXPECT_TRUE(repaired.setsLeft);
    EXPECT_EQ(Described(repaired.notes, folder), std::vector<std::string>{"57 " + kRecord + " []"});
    EXPECT_EQ(Now(), (Files{{"F0001.rtf", "old rtf"}, {"F0001.txt", "old txt"}, {kRecord, PairRecord(false)}}));
    repaired = CompleteCutSets(folder, AnyPair);
    EXPECT_EQ(repaired.notes.size(), 0u);
    EXPECT_EQ(Now(), (Files{{"F0001.rtf", "old rtf"}, {"F0001.txt", "old txt"}}));
}

// A folder that can be searched but not listed may hold a set: the start says so.
TEST_F(SetRepair, AFolderThatCannotBeListedIsReported) {
    Put({{"F0001.rtf", "new rtf"}, {kKept, "old rtf"}, {"F0001.txt", "old txt"}, {kRecord, PairRecord(false)}});
    CutSetsRepaired repaired;
    {
        const AsOrdinaryUser user({folder});
        ASSERT_TRUE(user.ok());
        fs::permissions(folder, fs::perms(0300));
        repaired = CompleteCutSets(folder, AnyPair);
        fs::permissions(folder, fs::perms(0700));
    }
    EXPECT_TRUE(repaired.setsLeft);
    EXPECT_EQ(Described(repaired.notes, folder), std::vector<std::string>{"70 " + folder + " []"});
    EXPECT_EQ(CompleteCutSets(folder + "/missing", AnyPair).notes.size(), 0u);
}

}  // namespace
}  // namespace tavelin
