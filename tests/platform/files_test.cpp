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
#include "platform/temp_sweep.h"
#include "support/ordinary_user.h"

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
// have put there: copies of every kind, among them names an earlier temp naming could have
// given (設定.int.aB3xYz). Only a leftover of the program's own naming is ever removed.
struct NameCase {
    const char* name;
    bool leftByARewrite;
};
constexpr NameCase kNamesBesideTheSettings[] = {
    {"設定.int.tavelin-tmp-a8Kz0Q", true},
    {"設定.int.tavelin-tmp-abcdef", true},
    {"設定.int.aB3xYz", false},
    {"設定.int.X7K2QP", false},
    {"設定.int.bak001", false},
    {"設定.int.backup", false},
    {"設定.int.240501", false},
    {"設定.int.bak", false},
    {"設定.int.tavelin-tmp-a8Kz0", false},
    {"設定.int.tavelin-tmp-a8Kz0Q.old", false},
    {"設定.intaB3xYz", false},
    {"x設定.int.tavelin-tmp-a8Kz0Q", false},
    {"応募者.dat.tavelin-tmp-Zx9Yw8", false},  // another file's, which this write leaves alone
};

// Writes every name of kNamesBesideTheSettings into `folder`, owner-only as a copy made under
// umask 077 is; returns the names that must stay.
QStringList MakeNamesBesideTheSettings(const std::string& folder) {
    QStringList kept{QStringLiteral("設定.int")};
    WriteText(folder + "/設定.int", "settings");
    for (const NameCase& c : kNamesBesideTheSettings) {
        WriteText(folder + "/" + c.name, "left");
        ::chmod((folder + "/" + c.name).c_str(), 0600);
        if (!c.leftByARewrite) kept << QString::fromUtf8(c.name);
    }
    kept.sort();
    return kept;
}

TEST_F(FilesTest, ARewriteRemovesTheTempFilesAnEarlierCrashLeftAndNothingElse) {
    const QStringList kept = MakeNamesBesideTheSettings(root);
    WriteFileAtomically(root + "/設定.int", "new");
    EXPECT_EQ(FileNames(dir.path()), kept);
    EXPECT_EQ(ReadWholeFile(root + "/設定.int"), "new");
    // A new file made with CreateFileAtomically clears its own leftovers too.
    WriteText(root + "/F0001.rtf.tavelin-tmp-Q1w2E3", "left");
    CreateFileAtomically(root + "/F0001.rtf", "rtf");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("F0001.rtf.tavelin-tmp-Q1w2E3"))));
}

TEST_F(FilesTest, TheSweepOfAFolderRemovesOnlyTempFilesOfTheFilesNamed) {
    QStringList kept = MakeNamesBesideTheSettings(root);
    QDir(dir.path()).mkdir(QStringLiteral("設定.int.tavelin-tmp-folder0"));
    kept << QStringLiteral("設定.int.tavelin-tmp-folder0");
    kept.removeOne(QStringLiteral("応募者.dat.tavelin-tmp-Zx9Yw8"));
    kept.sort();
    RemoveLeftoverTempFilesIn(root + "/", [](std::string_view name) { return name == "設定.int" || name == "応募者.dat"; });
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, kept);
    EXPECT_NO_THROW(RemoveLeftoverTempFilesIn(root + "/missing/", [](std::string_view) { return true; }));
}

// Files of the folder linked into other folders, by relative and absolute paths, some through a
// link there in turn, one into a loop of links: the temp files beside every file a link of a
// file written here leads to go, and nothing else, and the loop ends the sweep.
TEST_F(FilesTest, TheSweepFollowsEveryLinkIntoEachFolderItLeadsTo) {
    for (const char* folder : {"/data", "/one", "/two"}) std::filesystem::create_directories(root + folder);
    const std::pair<std::string, std::string> links[] = {
        {"/data/a.dat", "../one/a.dat"}, {"/data/b.dat", root + "/one/b.dat"}, {"/data/c.dat", "../two/c.dat"},
        {"/data/d.dat", "../one/d.dat"}, {"/data/e.dat", "../one/e.dat"},      {"/one/e.dat", "../two/e.dat"},
        {"/data/f.dat", "../one/f.dat"}, {"/one/f.dat", "g.dat"},              {"/one/g.dat", "f.dat"}};
    for (const auto& [link, target] : links) std::filesystem::create_symlink(target, root + link);
    for (const char* temp : {"/one/a.dat.tavelin-tmp-AAAAAA", "/one/b.dat.tavelin-tmp-BBBBBB", "/two/c.dat.tavelin-tmp-CCCCCC",
                             "/one/d.dat.tavelin-tmp-DDDDDD", "/one/x.dat.tavelin-tmp-XXXXXX", "/two/e.dat.tavelin-tmp-EEEEEE"})
        WriteText(root + temp, "left");
    RemoveLeftoverTempFilesIn(root + "/data/", [](std::string_view name) { return name != "d.dat"; });
    EXPECT_EQ(FileNames(QString::fromStdString(root + "/one")),
              (QStringList{QStringLiteral("d.dat.tavelin-tmp-DDDDDD"), QStringLiteral("x.dat.tavelin-tmp-XXXXXX")}));
    EXPECT_EQ(FileNames(QString::fromStdString(root + "/two")), QStringList{});
}

// A link into a folder that an ordinary user can search but not list, and on from there: that
// folder's temp files cannot be found, but its link is followed, and the temp file beside the
// file it leads to goes.
TEST_F(FilesTest, TheSweepFollowsALinkOnThroughAFolderThatCannotBeListed) {
    for (const char* folder : {"/data", "/hidden", "/two"}) std::filesystem::create_directories(root + folder);
    std::filesystem::create_symlink("../hidden/h.dat", root + "/data/h.dat");
    std::filesystem::create_symlink("../two/h.dat", root + "/hidden/h.dat");
    WriteText(root + "/two/h.dat.tavelin-tmp-HHHHHH", "left");
    {
        const AsOrdinaryUser user({root});
        ASSERT_TRUE(user.ok());
        std::filesystem::permissions(root + "/hidden", std::filesystem::perms(0111));
        RemoveLeftoverTempFilesIn(root + "/data/", [](std::string_view) { return true; });
        std::filesystem::permissions(root + "/hidden", std::filesystem::perms(0755));
    }
    EXPECT_EQ(FileNames(QString::fromStdString(root + "/two")), QStringList{});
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
    const std::pair<int, int> byErrno[] = {
        {EACCES, kFileInUse},         {EROFS, kFileInUse},    {ENODEV, kDriveNotAvailable},
        {EISDIR, kPathAccessError},   {ENOSPC, kDiskFull},    {EDQUOT, kDiskFull},
        {EFBIG, kDiskFull},           {EIO, kDeviceIoError},  {EEXIST, kFileAlreadyExists},
        {ENOMEM, kOutOfMemory},
    };
    for (const auto& [error, number] : byErrno) EXPECT_EQ(FailureFromErrno(error, root).number(), number) << error;
}

// A failure while the new content is written names the file the user knows, not the temp file
// it was going into.
TEST_F(FilesTest, AFailedRewriteNamesTheFileNotItsTempFile) {
    WriteFileAtomically(root + "/設定.int", "old");
    for (const WriteStep failing : {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        SetWriteFailureForTests([&](WriteStep step, const std::string&) { return step == failing ? ENOSPC : 0; });
        try {
            WriteFileAtomically(root + "/設定.int", "new");
            ADD_FAILURE() << int(failing);
        } catch (const Failure& f) {
            EXPECT_EQ(f.description(), "ディスクの空き容量が不足しています。 " + root + "/設定.int") << int(failing);
        }
        SetWriteFailureForTests(nullptr);
    }
    EXPECT_EQ(FileNames(dir.path()), QStringList{QStringLiteral("設定.int")});
}

// A file reached through symlinks is written where the last link points, whether the links are
// relative or absolute; a link that names no file stands for that missing file; the links stay.
// A loop of links is refused and writes nothing.
TEST_F(FilesTest, ARewriteThroughSymlinksWritesTheFileTheyNameAndKeepsThem) {
    std::filesystem::create_directories(root + "/elsewhere/deeper");
    std::filesystem::create_directories(root + "/data");
    WriteText(root + "/elsewhere/deeper/entries.dat", "old");
    std::filesystem::create_symlink("../elsewhere/deeper/entries.dat", root + "/data/middle.dat");
    std::filesystem::create_symlink(root + "/data/middle.dat", root + "/data/entries.dat");
    std::filesystem::create_symlink("../elsewhere/missing.dat", root + "/data/missing.dat");
    std::filesystem::create_symlink("loop2", root + "/data/loop1");
    std::filesystem::create_symlink("loop1", root + "/data/loop2");
    WriteFileAtomically(root + "/data/entries.dat", "new");
    WriteFileAtomically(root + "/data/missing.dat", "made");
    EXPECT_THROW(WriteFileAtomically(root + "/data/loop1", "never"), Failure);
    EXPECT_EQ(ReadWholeFile(root + "/elsewhere/deeper/entries.dat"), "new");
    EXPECT_EQ(ReadWholeFile(root + "/elsewhere/missing.dat"), "made");
    for (const char* link : {"/data/middle.dat", "/data/entries.dat", "/data/missing.dat", "/data/loop1", "/data/loop2"})
        EXPECT_TRUE(std::filesystem::is_symlink(root + link)) << link;
    EXPECT_EQ(QDir(QString::fromStdString(root + "/data")).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks), QStringList{});
    EXPECT_EQ(FileNames(QString::fromStdString(root + "/elsewhere/deeper")), QStringList{QStringLiteral("entries.dat")});
    // A symlinked folder works as before: the file is written inside the folder it names.
    std::filesystem::create_directory_symlink(root + "/elsewhere", root + "/linked");
    WriteFileAtomically(root + "/linked/settings.int", "settings");
    EXPECT_EQ(ReadWholeFile(root + "/elsewhere/settings.int"), "settings");
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/linked"));
}

// A link to a link in a folder that can be read but not searched (as a recursive chmod 644
// leaves it) leads nowhere an ordinary user can look: following it fails, a write through it
// fails as any write does and writes nothing, and the sweep of its folder ends.
TEST_F(FilesTest, ALinkThroughAFolderThatCannotBeSearchedFailsItsWriteAndEndsTheSweep) {
    std::filesystem::create_directories(root + "/locked");
    std::filesystem::create_directories(root + "/data");
    WriteText(root + "/entries.dat", "old");
    std::filesystem::create_symlink("../entries.dat", root + "/locked/link");
    std::filesystem::create_symlink(root + "/locked/link", root + "/data/entries.dat");
    {
        const AsOrdinaryUser user({root});
        ASSERT_TRUE(user.ok());
        std::filesystem::permissions(root + "/locked", std::filesystem::perms(0644));
        for (const auto& attempt : {std::function<void()>([&] { ResolvedPath(root + "/data/entries.dat"); }),
                                    std::function<void()>([&] { WriteFileAtomically(root + "/data/entries.dat", "new"); })}) {
            try {
                attempt();
                ADD_FAILURE() << "the link was followed";
            } catch (const Failure& f) {
                EXPECT_EQ(f.number(), kFileInUse);
            }
        }
        RemoveLeftoverTempFilesIn(root + "/data/", [](std::string_view name) { return name == "entries.dat"; });
        RemoveLeftoverTempFiles(root + "/locked/link");
        std::filesystem::permissions(root + "/locked", std::filesystem::perms(0755));
    }
    EXPECT_EQ(ReadWholeFile(root + "/entries.dat"), "old");
    EXPECT_EQ(FileNames(dir.path()), QStringList{QStringLiteral("entries.dat")});
    EXPECT_EQ(FileNames(QString::fromStdString(root + "/data")), QStringList{QStringLiteral("entries.dat")});
}

// Only a regular file is replaced: a FIFO under a data file's name neither holds the write up nor
// is replaced by a file.
TEST_F(FilesTest, AWriteRefusesToReplaceAnythingButARegularFile) {
    ASSERT_EQ(::mkfifo((root + "/設定.int").c_str(), 0600), 0);
    try {
        WriteFileAtomically(root + "/設定.int", "new");
        ADD_FAILURE() << "the FIFO was replaced";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), kPathAccessError);
    }
    struct stat st {};
    ASSERT_EQ(::lstat((root + "/設定.int").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("設定.int")});
}

// Where the file system can neither refuse to replace a file in a rename nor link (some FUSE
// file systems), a new file still never replaces one that exists.
TEST_F(FilesTest, CreatingAFileNeverReplacesOneEvenWithoutHardLinksOrAnExclusiveRename) {
    SetFileSystemForTests({.hardLinks = false, .exclusiveRename = false});
    CreateFileAtomically(root + "/new", "first");
    EXPECT_THROW(CreateFileAtomically(root + "/new", "second"), Failure);
    SetFileSystemForTests({});
    EXPECT_EQ(ReadWholeFile(root + "/new"), "first");
    EXPECT_EQ(FileNames(dir.path()), QStringList{QStringLiteral("new")});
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
