// An entry file the user made read-only, met by an ordinary user: a record write and the delete
// are refused alike, and neither changes the file, its permission bits or its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/entry_copy.h"
#include "data/entry_delete.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "support/temp_program_folder.h"

namespace tavelin {
namespace {

// Runs `check` as an ordinary user, so that file modes apply: in this process, or, when the tests
// run as root, in a child process as the user nobody. Returns what `check` found wrong.
std::string AsAnOrdinaryUser(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return check();
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string found = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : "could not become nobody";
        if (::write(pipe[1], found.data(), found.size()) < 0) _exit(2);
        _exit(0);
    }
    ::close(pipe[1]);
    std::string found;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) found.append(buffer, std::size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? found : "the check did not end";
}

std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        OpenFiles().CloseAll();
        return std::to_string(failure.number()) + " " + failure.description();
    }
    return "no failure";
}

TEST(ReadOnlyEntryFile, ARecordWriteAndTheDeleteAreRefusedAlikeAndChangeNothing) {
    TempProgramFolder folder;
    MakeFolders(DataFolder());
    std::string bytes;
    for (int n = 1; n <= 3; ++n) {
        EntryRecord entry;
        entry.懸賞名懸賞 = "景品" + std::to_string(n);
        entry.自分_Rec = n;
        bytes += EncodeEntryRecord(entry);
    }
    WriteFileAtomically(EntryFilePath(), bytes);
    ::chmod(EntryFilePath().c_str(), 0444);
    for (const std::string& open : {folder.path(), DataFolder()}) ::chmod(open.c_str(), 0777);  // for nobody
    ForgetEntries();

    const std::string found = AsAnOrdinaryUser([&] {
        std::string wrong;
        const std::string refusal = "70 書き込みできません。 " + EntryFilePath();
        const std::string written = FailureOf([] {
            OpenEntryDb();
            ReadEntryRecord(1);
            WriteEntryRecord(1);
        });
        if (written != refusal) wrong += "record write: " + written + "\n";
        const std::string deleted = FailureOf([] { DeleteEntryRecord(2); });
        if (deleted != refusal) wrong += "delete: " + deleted + "\n";
        struct stat st {};
        ::stat(EntryFilePath().c_str(), &st);
        if ((st.st_mode & 07777) != 0444) wrong += "mode " + std::to_string(st.st_mode & 07777) + "\n";
        if (ReadWholeFile(EntryFilePath()) != bytes) wrong += "the entry file changed\n";
        if (Entries().size() != 3) wrong += "the entries in memory changed\n";
        const QStringList files = QDir(QString::fromStdString(DataFolder())).entryList(QDir::Files | QDir::Hidden);
        if (files != QStringList{QStringLiteral("応募実績DB.dat")}) wrong += "files: " + files.join(' ').toStdString() + "\n";
        return wrong;
    });
    EXPECT_EQ(found, "");
    ForgetEntries();
}

}  // namespace
}  // namespace tavelin
