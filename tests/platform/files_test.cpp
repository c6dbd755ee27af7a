#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {
namespace {

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
};

TEST_F(FilesTest, AddBackslashEnsuresOneTrailingSeparator) {
    EXPECT_EQ(AddBackslash("/"), "/");
    EXPECT_EQ(AddBackslash("/prog"), "/prog/");
    EXPECT_EQ(AddBackslash("/prog/"), "/prog/");
    EXPECT_EQ(AddBackslash(""), "/");
}

TEST_F(FilesTest, MakeFoldersCreatesEveryLevelAndNeverFails) {
    MakeFolders(root + "/a/b/c");
    struct stat st {};
    EXPECT_EQ(stat((root + "/a/b/c").c_str(), &st), 0);
    MakeFolders(root + "/a/b/c/");  // all exist: nothing happens
    chmod((root + "/a").c_str(), 0500);
    EXPECT_NO_THROW(MakeFolders(root + "/a/x/y"));
    chmod((root + "/a").c_str(), 0700);
}

TEST_F(FilesTest, ProgramFolderPathsFollowTheTestOverride) {
    SetProgramFolderForTests(root);
    EXPECT_EQ(DataFolder(), root + "/DataCabinet/");
    EXPECT_EQ(PostcardFolder(), root + "/DataCabinet/応募葉書/");
    SetProgramFolderForTests("");
    EXPECT_NE(ProgramFolder(), root);
}

TEST_F(FilesTest, CopyFileReplacesTheDestinationAndReportsAMissingSource) {
    WriteText(root + "/src", "new");
    WriteText(root + "/dst", "old old old");
    CopyFile(root + "/src", root + "/dst");
    EXPECT_EQ(ReadWholeFile(root + "/dst"), "new");
    try {
        CopyFile(root + "/missing", root + "/dst");
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), kFileNotFound);
    }
    EXPECT_EQ(ReadWholeFile(root + "/dst"), "new");
}

TEST_F(FilesTest, AtomicWriteLeavesNothingBehindOnFailure) {
    WriteFileAtomically(root + "/f", "one");
    WriteFileAtomically(root + "/f", "two");
    EXPECT_EQ(ReadWholeFile(root + "/f"), "two");
    EXPECT_THROW(WriteFileAtomically(root + "/nofolder/f", "x"), Failure);
    QDir d(dir.path());
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FilesTest, CreatingAFileNeverReplacesOneThatExists) {
    CreateFileAtomically(root + "/new", "first");
    EXPECT_EQ(ReadWholeFile(root + "/new"), "first");
    EXPECT_THROW(CreateFileAtomically(root + "/new", "second"), Failure);
    EXPECT_EQ(ReadWholeFile(root + "/new"), "first");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QStringList FileNames(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// What a crash during a rewrite of 設定.int may have left beside it, and what a person may
// have put there that merely looks like it. A leftover of the program's own naming goes at the
// next write; one of the earlier naming only in the start-up sweep of the data folder.
enum class Left { ByAPerson, OwnNaming, EarlierNaming };
struct NameCase {
    const char* name;
    Left left;
};
constexpr NameCase kNamesBesideTheSettings[] = {
    {"設定.int.tavelin-tmp-a8Kz0Q", Left::OwnNaming},
    {"設定.int.tavelin-tmp-abcdef", Left::OwnNaming},
    {"設定.int.aB3xYz", Left::EarlierNaming},
    {"設定.int.X7K2QP", Left::EarlierNaming},
    {"設定.int.bak001", Left::ByAPerson},  // looks like the earlier naming: kept by every write
    {"設定.int.backup", Left::ByAPerson},  // one kind of character: chosen by a person
    {"設定.int.BACKUP", Left::ByAPerson},
    {"設定.int.240501", Left::ByAPerson},
    {"設定.int.Backup", Left::ByAPerson},  // a capitalised word
    {"設定.int.bak", Left::ByAPerson},
    {"設定.int.aB3x-z", Left::ByAPerson},
    {"設定.int.tavelin-tmp-a8Kz0", Left::ByAPerson},
    {"設定.int.tavelin-tmp-a8Kz0Q.old", Left::ByAPerson},
    {"設定.intaB3xYz", Left::ByAPerson},
    {"x設定.int.aB3xYz", Left::ByAPerson},
    {"応募者.dat.aB3xYz", Left::ByAPerson},  // another file's, whose target is not there
};

TEST_F(FilesTest, ARewriteRemovesTheTempFilesAnEarlierCrashLeftAndNothingElse) {
    const std::string target = root + "/設定.int";
    for (const NameCase& c : kNamesBesideTheSettings) WriteText(root + "/" + c.name, "left");
    QStringList kept{QStringLiteral("設定.int")};
    for (const NameCase& c : kNamesBesideTheSettings)
        if (c.left != Left::OwnNaming) kept << QString::fromUtf8(c.name);
    kept.sort();
    WriteFileAtomically(target, "new");
    EXPECT_EQ(FileNames(dir.path()), kept);
    EXPECT_EQ(ReadWholeFile(target), "new");
    // A new file made with CreateFileAtomically clears its own leftovers too.
    WriteText(root + "/F0001.rtf.tavelin-tmp-Q1w2E3", "left");
    CreateFileAtomically(root + "/F0001.rtf", "rtf");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("F0001.rtf.tavelin-tmp-Q1w2E3"))));
}

TEST_F(FilesTest, TheStartUpSweepRemovesLeftoversOfEveryTargetAndEarlierNamesOnlyWhereAskedBesideTheirTarget) {
    for (const NameCase& c : kNamesBesideTheSettings) {
        WriteText(root + "/" + c.name, "left");
        if (c.left == Left::EarlierNaming) ::chmod((root + "/" + c.name).c_str(), 0600);  // as it was left
    }
    WriteText(root + "/設定.int", "settings");
    WriteText(root + "/設定.int.Q1w2E3", "a copy the user made");
    ::chmod((root + "/設定.int.Q1w2E3").c_str(), 0644);  // the usual permissions: kept
    WriteText(root + "/MyFont.csv.tavelin-tmp-Zx9Yw8", "left");  // its target never written
    WriteText(root + "/応募者.dat.tavelin-tmp-Zx9Yw8", "left");
    QDir(dir.path()).mkdir(QStringLiteral("設定.int.tavelin-tmp-folder"));
    // Without the earlier names, only those of the program's own naming go.
    RemoveLeftoverTempFilesIn(root + "/", false);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("設定.int.aB3xYz"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("設定.int.tavelin-tmp-a8Kz0Q"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("MyFont.csv.tavelin-tmp-Zx9Yw8"))));
    RemoveLeftoverTempFilesIn(root + "/", true);
    QStringList kept{QStringLiteral("設定.int"), QStringLiteral("応募者.dat.aB3xYz"),  // 応募者.dat is not there
                     QStringLiteral("設定.int.Q1w2E3")};
    for (const NameCase& c : kNamesBesideTheSettings)
        if (c.left == Left::ByAPerson && std::string_view(c.name) != "応募者.dat.aB3xYz") kept << QString::fromUtf8(c.name);
    kept.sort();
    EXPECT_EQ(FileNames(dir.path()), kept);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("設定.int.tavelin-tmp-folder"))).exists());
    EXPECT_NO_THROW(RemoveLeftoverTempFilesIn(root + "/missing/", true));
}

TEST_F(FilesTest, FailureNumbersFollowTheCause) {
    const std::pair<std::string, int> cases[] = {
        {root + "/missing", kFileNotFound},
        {root + "/nofolder/missing", kFolderNotFound},
    };
    for (const auto& [path, number] : cases) {
        try {
            ReadWholeFile(path);
            FAIL() << path;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), number) << path;
        }
    }
    EXPECT_EQ(FailureFromErrno(EACCES, root).number(), kFileInUse);
    EXPECT_EQ(FailureFromErrno(ENODEV, root).number(), kDriveNotAvailable);
    EXPECT_EQ(FailureFromErrno(EISDIR, root).number(), kPathAccessError);
}

TEST_F(FilesTest, FileTableClosesANumberBeforeReopeningIt) {
    FileTable table;
    OpenFile& first = table.Open(kEntryFileNumber, root + "/a");
    first.WriteAt(0, "abcdef");
    first.WriteAt(2, "XY");
    EXPECT_EQ(first.ReadAll(), "abXYef");
    EXPECT_EQ(first.ReadAt(4, 10), "ef");
    OpenFile& second = table.Open(kEntryFileNumber, root + "/b");
    EXPECT_EQ(second.Size(), 0);
    EXPECT_EQ(table.Get(kEntryFileNumber)->path(), root + "/b");
    table.Open(kSettingsFileNumber, root + "/c");
    table.CloseAll();
    EXPECT_FALSE(table.IsOpen(kEntryFileNumber));
    EXPECT_FALSE(table.IsOpen(kSettingsFileNumber));
    EXPECT_THROW(table.Open(kApplicantFileNumber, root + "/x", false), Failure);
}

}  // namespace
}  // namespace tavelin
