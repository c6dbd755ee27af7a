// A set of files cut by a crash just before its last rename, then what a person does before the
// next start: moving or copying the folder, a disk out of reach, a leftover file tidied away, a
// file edited with another program, a record changed by hand, a folder that cannot be searched.
// The real program is then started on the folder. Its repair acts only on what it knows, in its
// own folder: the set ends all old or all new where it can be told, a file changed since is
// left as the user left it with its old content kept and named, nothing outside is touched, and
// the start always ends normally.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/set_record.h"
#include "support/cut_sets.h"
#include "support/ordinary_user.h"
#include "support/write_walk.h"

namespace tavelin {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The files below `folder` whose names begin with `prefix` and are of the program's own naming.
std::vector<std::string> OwnFilesOf(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& path : OwnFilesIn(folder))
        if (fs::path(path).filename().string().starts_with(prefix)) found.push_back(path);
    return found;
}

// The one kept old content of `file` below `folder`; empty when there is not exactly one.
std::string KeptOf(const std::string& folder, const std::string& file) {
    const std::vector<std::string> kept = OwnFilesOf(folder, fs::path(file).filename().string() + std::string(kKeptSuffix));
    return kept.size() == 1 ? kept[0] : std::string();
}

// Every file below `roots` but the program's own: a link as the path it names, a file as its
// bytes.
std::map<std::string, std::string> UsersFiles(const std::vector<std::string>& roots) {
    std::map<std::string, std::string> files;
    for (const std::string& root : roots)
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (IsOwnName(name) || name.starts_with('.')) continue;
            if (entry.is_symlink())
                files[entry.path().string()] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                files[entry.path().string()] = ReadWholeFile(entry.path().string());
        }
    return files;
}

// The lines of a report's note, each followed by what the message box puts after a line.
std::string NoteText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r  \r";
    return text;
}

std::string KeptLine(const std::string& kept) { return "　元のデータ： " + kept + " に残っています。"; }

class CutSetRepair : public ::testing::TestWithParam<Disk> {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Start());
        session.fixture.Stop();
    }
    void TearDown() override { session.fixture.Stop(); }

    // Starts the program again on its folder; false when it ended during its start.
    bool Restart() {
        session.fixture.Stop();
        session.fixture.boxes.Clear();
        return session.fixture.Start();
    }
    // The texts of the message boxes shown since the last start.
    std::string Shown() const {
        QStringList texts;
        for (const ShownMessage& box : session.fixture.boxes.shown()) texts << box.text;
        return texts.join(u'\n').toStdString();
    }
    bool Reported() const { return session.FailureReported(); }
    // Starts the program again as an ordinary user, with `locked` readable but not searchable (as
    // a recursive chmod 644 leaves it), and ends it; false when it ended during its start.
    bool RestartWithAFolderThatCannotBeSearched(const std::string& locked, const std::string& elsewhere) {
        const AsOrdinaryUser user({session.fixture.folder.path(), elsewhere});
        if (!user.ok()) {
            ADD_FAILURE() << "root could not become an ordinary user";
            return false;
        }
        fs::permissions(locked, fs::perms(0644));
        const bool started = Restart();
        session.fixture.Stop();
        fs::permissions(locked, fs::perms(0755));
        return started;
    }

    DataDisk disk{GetParam()};
    OldDataSession session;
    const SetFiles oldPair = SavedSidePair(1);  // written over the old data's saved side
};

TEST_P(CutSetRepair, AMovedFolderIsMadeWholeWhereItIsNow) {
    const std::vector<std::string> old = Contents(oldPair);
    ASSERT_TRUE(CutBeforeTheLastRename(oldPair));
    QTemporaryDir moved;
    fs::rename(DataFolder(), moved.path().toStdString() + "/DataCabinet");
    SetProgramFolderForTests(moved.path().toStdString());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Contents(SavedSidePair(1)), old);
    EXPECT_EQ(OwnFilesIn(moved.path().toStdString()), std::vector<std::string>{});
    EXPECT_FALSE(Reported()) << Shown();
    session.fixture.Stop();
}

TEST_P(CutSetRepair, ACopiedFolderIsMadeWholeInPlaceAndTheOriginalIsLeftAsItIs) {
    const std::vector<std::string> old = Contents(oldPair);
    ASSERT_TRUE(CutBeforeTheLastRename(oldPair));
    const auto original = session.fixture.Files();
    QTemporaryDir copy;
    fs::copy(DataFolder(), copy.path().toStdString() + "/DataCabinet", fs::copy_options::recursive);
    SetProgramFolderForTests(copy.path().toStdString());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Contents(SavedSidePair(1)), old);
    EXPECT_EQ(OwnFilesIn(copy.path().toStdString()), std::vector<std::string>{});
    EXPECT_FALSE(Reported()) << Shown();
    session.fixture.Stop();
    EXPECT_EQ(session.fixture.Files(), original);
}

// A record whose names were changed to reach outside its folder, or that names files the program
// never writes as a set there, is not acted on, whether its checksum was made again or not: the
// files it names, holding what the set would have put there, stay; so do the record and the half
// made pair; the start names the record.
TEST_P(CutSetRepair, ARecordThatNamesAnythingButItsOwnSetIsNotActedOn) {
    const SetFiles pair = SavedSidePair(2);
    ASSERT_TRUE(CutBeforeTheLastRename(pair, true));  // the new .rtf is in place, the .txt is not
    const std::vector<std::string> records = OwnFilesOf(PostcardFolder(), "F0002.rtf.tavelin-set-");
    ASSERT_EQ(records.size(), 1u);
    const std::string genuine = ReadWholeFile(records[0]);
    const std::optional<SetRecord> set = ParseSetRecord(genuine, records[0].substr(records[0].size() - 6));
    ASSERT_TRUE(set);
    QTemporaryDir elsewhere;
    const std::string inside = session.fixture.folder.path() + "/victim.rtf";
    const std::string outside = elsewhere.path().toStdString() + "/victim.rtf";
    const auto naming = [&](const std::string& first, const std::string& second) {
        SetRecord changed = *set;
        changed.files[0].name = first;
        changed.files[1].name = second;
        return SetRecordBytes(changed);
    };
    const std::pair<const char*, std::string> records_[] = {
        {"a relative name out of the folder", naming("../../victim.rtf", "F0002.txt")},
        {"an absolute name", naming(outside, "F0002.txt")},
        {"a name edited without its checksum", QString::fromStdString(genuine).replace("F0002.rtf", "../../victim.rtf").toStdString()},
        {"files of no set written there", naming("F0002.rtf", "victim.rtf")},
    };
    for (const auto& [what, bytes] : records_) {
        SCOPED_TRACE(what);
        for (const std::string& victim : {inside, outside, PostcardFolder() + "victim.rtf"}) WriteText(victim, pair[0].second);
        WriteText(records[0], bytes);
        ASSERT_TRUE(Restart());
        for (const std::string& victim : {inside, outside, PostcardFolder() + "victim.rtf"})
            EXPECT_EQ(ReadWholeFile(victim), pair[0].second) << victim;
        EXPECT_EQ(Contents(pair), (std::vector<std::string>{pair[0].second, "(none)"}));
        EXPECT_EQ(ReadWholeFile(records[0]), bytes);
        EXPECT_NE(Shown().find("ファイル形式が不正です。 " + records[0]), std::string::npos) << Shown();
    }
}

// The .txt lies on another disk through a link. At a start when that disk is not there, nothing
// is decided and nothing removed, and the start says so; at the next, with the disk back, the pair
// is made whole.
TEST_P(CutSetRepair, AFileOutOfReachDecidesNothingUntilItIsBack) {
    QTemporaryDir disk2;
    const std::string there = disk2.path().toStdString() + "/sides";
    fs::create_directory(there);
    fs::rename(oldPair[1].first, there + "/F0001.txt");
    fs::create_symlink(there + "/F0001.txt", oldPair[1].first);
    const std::vector<std::string> old = Contents(oldPair);
    ASSERT_TRUE(CutBeforeTheLastRename(oldPair));

    fs::rename(there, disk2.path().toStdString() + "/unmounted");
    const auto cut = session.fixture.Files();
    ASSERT_TRUE(Restart());
    EXPECT_NE(Shown().find("　エラー番号： 76"), std::string::npos) << Shown();
    session.fixture.Stop();
    EXPECT_EQ(session.fixture.Files(), cut);

    fs::rename(disk2.path().toStdString() + "/unmounted", there);
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Reported()) << Shown();
    EXPECT_EQ(Contents(oldPair), old);
    EXPECT_TRUE(fs::is_symlink(oldPair[1].first));
    EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
    EXPECT_EQ(OwnFilesIn(there), std::vector<std::string>{});
}

TEST_P(CutSetRepair, ATempFileRemovedByHandLeavesThePairAllOld) {
    const std::vector<std::string> old = Contents(oldPair);
    ASSERT_TRUE(CutBeforeTheLastRename(oldPair));
    const std::vector<std::string> temps = OwnFilesOf(PostcardFolder(), "F0001.txt.tavelin-tmp-");
    ASSERT_EQ(temps.size(), 1u);
    fs::remove(temps[0]);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Contents(oldPair), old);
    EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
    EXPECT_FALSE(Reported()) << Shown();
}

// A pair's .rtf changed after the crash, by the user's editing or by a file of the user's own
// saved under the name a new pair was making, is left as the user left it. The start names it;
// the old content it replaced stays on disk, named, and no later start reports it again.
TEST_P(CutSetRepair, AFileChangedAfterTheCrashIsLeftAsTheUserLeftItWithItsOldContentNamed) {
    const struct {
        const char* name;
        int pair;
        bool isNew;
    } cases[] = {{"an edited side", 1, false}, {"the user's own file under a new pair's name", 2, true}};
    for (const auto& changed : cases) {
        SCOPED_TRACE(changed.name);
        const SetFiles pair = SavedSidePair(changed.pair);
        const std::vector<std::string> old = Contents(pair);
        ASSERT_TRUE(CutBeforeTheLastRename(pair, changed.isNew));
        const std::string users = "{\\rtf1 written by the user, " + std::string(changed.name) + "}";
        WriteText(pair[0].first, users);
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Contents(pair), (std::vector<std::string>{users, old[1]}));
        EXPECT_NE(Shown().find("既に同名のファイルが存在しています。 " + pair[0].first), std::string::npos) << Shown();
        for (const std::string& own : OwnFilesIn(DataFolder()))
            EXPECT_NE(own.find(kKeptSuffix), std::string::npos) << "only kept old content is left, not " << own;
        const std::vector<std::string> kept = OwnFilesOf(PostcardFolder(), fs::path(pair[0].first).filename().string() + ".tavelin-old-");
        if (changed.isNew) {
            EXPECT_EQ(kept, std::vector<std::string>{});
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadWholeFile(kept[0]), old[0]);
            EXPECT_NE(Shown().find("　元のデータ： " + kept[0] + " に残っています。"), std::string::npos) << Shown();
        }
        ASSERT_TRUE(Restart());
        EXPECT_FALSE(Reported()) << Shown();
        EXPECT_EQ(Contents(pair)[0], users);
    }
}

// Thirty cut pairs whose old sides cannot go back at this start: the start ends normally and its
// report names every kept old side, which stay on disk; the next start puts them back.
TEST_P(CutSetRepair, ThirtyPairsThatCannotGoBackEndTheStartNormally) {
    std::vector<SetFiles> pairs;
    std::vector<std::vector<std::string>> old;
    for (int n = 2; n <= 31; ++n) {
        pairs.push_back(SavedSidePair(n));
        WriteText(pairs.back()[0].first, "{\\rtf1 old side " + std::to_string(n) + "}");
        WriteText(pairs.back()[1].first, "old side " + std::to_string(n));
        old.push_back(Contents(pairs.back()));
        ASSERT_TRUE(CutBeforeTheLastRename(pairs.back()));
    }
    SetWriteFailureForTests([](WriteStep step, const std::string&) { return step == WriteStep::PutBack ? EIO : 0; });
    const bool started = Restart();
    SetWriteFailureForTests(nullptr);
    ASSERT_TRUE(started);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::vector<std::string> kept = OwnFilesOf(PostcardFolder(), fs::path(pairs[i][0].first).filename().string() + ".tavelin-old-");
        ASSERT_EQ(kept.size(), 1u) << pairs[i][0].first;
        EXPECT_EQ(ReadWholeFile(kept[0]), old[i][0]);
        EXPECT_NE(Shown().find("　元のデータ： " + kept[0] + " に残っています。"), std::string::npos) << kept[0];
    }
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Reported()) << Shown();
    for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(Contents(pairs[i]), old[i]);
    EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
}

// The settings file is a link to a link in a folder that can be read but not searched (as a
// recursive chmod 644 leaves it). For an ordinary user that link leads nowhere: the start reports
// the file it cannot read and ends normally, and the file and its links are as they were.
TEST_P(CutSetRepair, ALinkThroughAFolderThatCannotBeSearchedEndsTheStartNormally) {
    QTemporaryDir elsewhere;
    const std::string locked = elsewhere.path().toStdString() + "/locked";
    const std::string settings = DataFolder() + "設定.int";
    fs::create_directory(locked);
    fs::rename(settings, elsewhere.path().toStdString() + "/設定.int");
    fs::create_symlink("../設定.int", locked + "/link");
    fs::create_symlink(locked + "/link", settings);
    const auto before = session.fixture.Files();
    EXPECT_TRUE(RestartWithAFolderThatCannotBeSearched(locked, elsewhere.path().toStdString()));
    EXPECT_NE(Shown().find("　エラー番号： 70"), std::string::npos) << Shown();
    EXPECT_EQ(session.fixture.Files(), before);
    EXPECT_EQ(fs::read_symlink(settings), locked + "/link");
}

// With memory limited far below its size, a file of two gigabytes under a record's name is
// never read: the start ends normally, names it, and the data is untouched.
TEST_P(CutSetRepair, AHugeFileUnderARecordsNameIsNotReadWithMemoryLimited) {
    const std::string huge = PostcardFolder() + "F0001.rtf.tavelin-set-Huge00";
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
    ::close(fd);
    const std::vector<std::string> pair = Contents(oldPair);
    const std::string entries = ReadWholeFile(EntryFilePath());
    std::ifstream status("/proc/self/status");
    long long used = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:")) used = std::stoll(line.substr(7)) * 1024;
    ASSERT_GT(used, 0);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
    const rlimit limited{rlim_t(used + (768LL << 20)), limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    const bool started = Restart();
    ::setrlimit(RLIMIT_AS, &limit);
    EXPECT_TRUE(started);
    EXPECT_NE(Shown().find("ファイル形式が不正です。 " + huge), std::string::npos) << Shown();
    EXPECT_EQ(Contents(oldPair), pair);
    EXPECT_EQ(ReadWholeFile(EntryFilePath()), entries);
    EXPECT_EQ(fs::file_size(huge), 2ULL << 30);
}

// A saved side's .rtf kept by a save that was cut before its last rename; then, before the next
// start, what lies under its name changes: the link it was stops leading where the old content
// was kept (replaced by a copy of its target, or the folder copied with its links followed), or
// the file becomes a link to another. The old .rtf stays where it was kept, the start names it
// there, and no file but the program's own is changed. Where the link now leads to a copy of the
// folder it led to, kept content and all, the pair is put back from the copy, and the kept file
// where the link led is named.
TEST_P(CutSetRepair, OldContentKeptBeforeALinkChangedIsNamedWhereItLies) {
    enum Change { LinkReplacedByACopy, FileReplacedByALink, FolderCopiedWithLinksFollowed, LinkToACopyOfItsFolder };
    const std::string program = session.fixture.folder.path();
    QTemporaryDir otherDir;
    const std::string other = otherDir.path().toStdString();
    for (const Change change : {LinkReplacedByACopy, FileReplacedByALink, FolderCopiedWithLinksFollowed, LinkToACopyOfItsFolder}) {
        SCOPED_TRACE(change);
        QTemporaryDir copyDir;
        const SetFiles pair = SavedSidePair(3 + change);
        WriteText(pair[0].first, "{\\rtf1 old side}");
        WriteText(pair[1].first, "old side");
        const std::string linked = other + "/" + fs::path(pair[0].first).filename().string();
        if (change != FileReplacedByALink) {
            fs::rename(pair[0].first, linked);
            fs::create_symlink(linked, pair[0].first);
        }
        ASSERT_TRUE(CutBeforeTheLastRename(pair));
        const std::string kept = KeptOf(change == FileReplacedByALink ? PostcardFolder() : other, pair[0].first);
        ASSERT_FALSE(kept.empty());
        if (change == LinkReplacedByACopy) {
            fs::remove(pair[0].first);
            fs::copy_file(linked, pair[0].first);
        } else if (change == FileReplacedByALink) {
            WriteText(other + "/users.rtf", "{\\rtf1 the user's own}");
            fs::remove(pair[0].first);
            fs::create_symlink(other + "/users.rtf", pair[0].first);
        } else if (change == FolderCopiedWithLinksFollowed) {
            fs::copy(program, copyDir.path().toStdString(), fs::copy_options::recursive);
        } else {
            const std::string copy = copyDir.path().toStdString() + "/" + fs::path(linked).filename().string();
            for (const std::string& file : {linked, kept}) fs::copy_file(file, copyDir.path().toStdString() + "/" + fs::path(file).filename().string());
            fs::remove(pair[0].first);
            fs::create_symlink(copy, pair[0].first);
        }
        const std::vector<std::string> old = {"{\\rtf1 old side}", "old side"};
        const std::string started = change == FolderCopiedWithLinksFollowed ? copyDir.path().toStdString() : program;
        const auto before = UsersFiles({started, other});
        const auto original = session.fixture.Files();
        SetProgramFolderForTests(started);
        ASSERT_TRUE(Restart());
        session.fixture.Stop();
        SetProgramFolderForTests(program);
        EXPECT_EQ(ReadWholeFile(kept), "{\\rtf1 old side}");
        EXPECT_NE(Shown().find(NoteText({KeptLine(kept)})), std::string::npos) << Shown();
        if (change == LinkToACopyOfItsFolder)
            EXPECT_EQ(Contents(pair), old);
        else
            EXPECT_EQ(UsersFiles({started, other}), before);
        if (change == FolderCopiedWithLinksFollowed) {
            EXPECT_EQ(session.fixture.Files(), original);
        }
    }
}

// A save whose last rename and putting back both failed leaves its record; the same pair saved
// again and cut before its last rename leaves a second. With the two records given the same
// time, as exFAT or a copy may, or the earlier one the later time, the later is still settled
// first, and each pair ends as it was before both saves.
TEST_P(CutSetRepair, TwoRecordsOfOnePairAreSettledInTheOrderTheyWereWrittenWhateverTheirTimes) {
    for (const int earlierIsNewerBy : {0, 3600}) {
        SCOPED_TRACE(earlierIsNewerBy);
        const SetFiles pair = SavedSidePair(earlierIsNewerBy == 0 ? 1 : 3);
        if (earlierIsNewerBy != 0) {
            WriteText(pair[0].first, "{\\rtf1 old side 3}");
            WriteText(pair[1].first, "old side 3");
        }
        const std::vector<std::string> old = Contents(pair);
        SetWriteFailureForTests([&](WriteStep step, const std::string& path) {
            return (step == WriteStep::Rename && path == pair[1].first) || step == WriteStep::PutBack ? EIO : 0;
        });
        EXPECT_THROW(WriteFilesAtomically({{.path = pair[0].first, .bytes = "{\\rtf1 first}"}, {.path = pair[1].first, .bytes = "first"}}),
                     Failure);
        SetWriteFailureForTests(nullptr);
        const std::vector<std::string> earlier = OwnFilesOf(PostcardFolder(), fs::path(pair[0].first).filename().string() + ".tavelin-set-");
        ASSERT_EQ(earlier.size(), 1u);
        ASSERT_TRUE(CutBeforeTheLastRename(pair));
        const timespec now{::time(nullptr), 0};
        const timespec same[2] = {now, now}, newer[2] = {{now.tv_sec + earlierIsNewerBy, 0}, {now.tv_sec + earlierIsNewerBy, 0}};
        for (const std::string& record : OwnFilesOf(PostcardFolder(), fs::path(pair[0].first).filename().string() + ".tavelin-set-"))
            ::utimensat(AT_FDCWD, record.c_str(), record == earlier[0] ? newer : same, 0);
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Contents(pair), old);
        EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
        EXPECT_FALSE(Reported()) << Shown();
    }
}

// Three sets cut at once: a pair whose .txt lies through a link in a folder an ordinary user
// cannot search, a pair whose .txt lies on a disk that is not mounted, and the sample load in the
// data folder, whose applicant file the user then edited. The start shows one report with a note
// for each, naming its file or folder and the old content it keeps. With the folder searchable
// and the disk back, the next start puts both pairs back and has nothing to report.
TEST_P(CutSetRepair, EveryNoteOfAStartNamesItsFileAndTheOldContentItKeeps) {
    QTemporaryDir elsewhere;
    const std::string locked = elsewhere.path().toStdString() + "/locked", disk = elsewhere.path().toStdString() + "/disk";
    fs::create_directory(locked);
    fs::create_directory(disk);
    const SetFiles third = SavedSidePair(3);
    WriteText(third[0].first, "{\\rtf1 old side 3}");
    WriteText(disk + "/F0003.txt", "old side 3");
    fs::create_symlink(disk + "/F0003.txt", third[1].first);
    fs::rename(oldPair[1].first, locked + "/F0001.txt");
    fs::create_symlink(locked + "/F0001.txt", oldPair[1].first);
    const std::vector<std::string> old1 = Contents(oldPair), old3 = Contents(third);
    const SetFiles load = SetNamed("SampleLoad").files();
    ASSERT_TRUE(CutBeforeTheLastRename(oldPair));
    ASSERT_TRUE(CutBeforeTheLastRename(third));
    ASSERT_TRUE(CutBeforeTheLastRename(load));
    WriteText(ApplicantFilePath(), "edited by the user");
    const std::string kept1 = KeptOf(PostcardFolder(), oldPair[0].first), kept3 = KeptOf(PostcardFolder(), third[0].first);
    const std::string keptEntries = KeptOf(DataFolder(), EntryFilePath());
    ASSERT_FALSE(kept1.empty() || kept3.empty() || keptEntries.empty());

    fs::rename(disk, disk + "-away");
    EXPECT_TRUE(RestartWithAFolderThatCannotBeSearched(locked, elsewhere.path().toStdString()));
    ASSERT_EQ(session.fixture.boxes.shown().size(), 1u) << Shown();
    for (const std::string& note :
         {NoteText({"　エラー番号： 58", "　エラー内容： 既に同名のファイルが存在しています。 " + EntryFilePath(), "　エラー処置： ",
                    KeptLine(keptEntries)}),
          NoteText({"　エラー番号： 70", "　エラー内容： ファイルが使われています。",
                    "　エラー処置： ファイルを終了させて　再度プログラムを実行してください。", "　対象のパス： " + oldPair[1].first,
                    KeptLine(kept1)}),
          NoteText({"　エラー番号： 76", "　エラー内容： 指定のディレクトリは見当たりません。", "　エラー処置： ",
                    "　対象のパス： " + disk + "/F0003.txt", KeptLine(kept3)})})
        EXPECT_NE(Shown().find(note), std::string::npos) << note << "\nin\n" << Shown();
    EXPECT_NE(Shown().find("既に同名のファイルが存在しています。 " + ApplicantFilePath()), std::string::npos) << Shown();

    fs::rename(disk + "-away", disk);
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Reported()) << Shown();
    EXPECT_EQ(Contents(oldPair), old1);
    EXPECT_EQ(Contents(third), old3);
    EXPECT_EQ(ReadWholeFile(keptEntries), OldEntryFile());
}

// Two cut pairs whose records were damaged afterwards: one cut short (a copy that did not
// finish), one with a byte changed (a bad sector). Neither can be read, so nothing of their sets
// is decided: at every start the report names each record with the old content kept under its
// tag, and the pairs, their kept old content and the temp files that hold the rest of their new
// content all stay as they are.
TEST_P(CutSetRepair, ARecordThatCannotBeReadNamesItsKeptOldContentAndLeavesItsSet) {
    const SetFiles third = SavedSidePair(3);
    WriteText(third[0].first, "{\\rtf1 old side 3}");
    WriteText(third[1].first, "old side 3");
    const std::vector<std::string> old1 = Contents(oldPair), old3 = Contents(third);
    std::vector<std::pair<std::string, std::string>> damaged;  // each record with its kept old content
    for (const SetFiles* pair : {&oldPair, &third}) {
        ASSERT_TRUE(CutBeforeTheLastRename(*pair));
        const std::string name = fs::path((*pair)[0].first).filename().string();
        const std::vector<std::string> records = OwnFilesOf(PostcardFolder(), name + ".tavelin-set-");
        ASSERT_EQ(records.size(), 1u);
        std::string bytes = ReadWholeFile(records[0]);
        if (pair == &oldPair)
            bytes.resize(bytes.size() / 2);
        else
            bytes[bytes.size() / 2] ^= 1;
        WriteText(records[0], bytes);
        damaged.emplace_back(records[0], KeptOf(PostcardFolder(), (*pair)[0].first));
    }
    ASSERT_EQ(OwnFilesOf(PostcardFolder(), "F0001.txt.tavelin-tmp-").size(), 1u);
    const auto cut = session.fixture.Files();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(Restart());
        session.fixture.Stop();
        for (const auto& [record, kept] : damaged)
            EXPECT_NE(Shown().find(NoteText({"　エラー内容： ファイル形式が不正です。 " + record, "　エラー処置： ", KeptLine(kept)})),
                      std::string::npos)
                << Shown();
        EXPECT_EQ(session.fixture.Files(), cut);
    }
    EXPECT_EQ(Contents(oldPair), (std::vector<std::string>{oldPair[0].second, old1[1]}));
    EXPECT_EQ(Contents(third), (std::vector<std::string>{third[0].second, old3[1]}));
}

// A record the start finds bearing the largest order a record may bear (brought from another
// machine, or written under a clock set past the year 2262), then a save in the same run cut
// before its last rename: the next start reads the save's record, puts the pair back as it was
// and leaves nothing of the program's own.
TEST_P(CutSetRepair, ASaveAfterARecordOfTheLargestOrderIsMadeWholeAtTheNextStart) {
    const SetFiles third = SavedSidePair(3);
    WriteText(third[0].first, "{\\rtf1 old side 3}");
    WriteText(third[1].first, "old side 3");
    ASSERT_TRUE(CutBeforeTheLastRename(third));
    const std::vector<std::string> records = OwnFilesOf(PostcardFolder(), "F0003.rtf.tavelin-set-");
    ASSERT_EQ(records.size(), 1u);
    std::optional<SetRecord> set = ParseSetRecord(ReadWholeFile(records[0]), records[0].substr(records[0].size() - 6));
    ASSERT_TRUE(set);
    set->order = kMostSetRecordOrder - 1;
    WriteText(records[0], SetRecordBytes(*set));
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Reported()) << Shown();

    const std::vector<std::string> old = Contents(oldPair);
    ASSERT_TRUE(CutBeforeTheLastRename(oldPair));
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Reported()) << Shown();
    EXPECT_EQ(Contents(oldPair), old);
    EXPECT_EQ(OwnFilesIn(DataFolder()), std::vector<std::string>{});
}

std::string DiskParamName(const ::testing::TestParamInfo<Disk>& info) { return DiskName(info.param); }

INSTANTIATE_TEST_SUITE_P(OrdinaryAndWithoutHardLinks, CutSetRepair, ::testing::Values(Disk::Ordinary, Disk::NoHardLinks),
                         DiskParamName);

}  // namespace
}  // namespace tavelin
