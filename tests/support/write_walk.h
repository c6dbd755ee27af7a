// Every kind of write the program makes, driven through its screens on the old data, with what
// the user meets before and after it, on each kind of place a user may keep the data: an
// ordinary disk, a file system without hard links (a stand-in for FAT and exFAT, and a real
// exFAT file system where this machine can mount one), and data files that are symlinks to
// files in another folder.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/atomic_file.h"
#include "support/exfat_mount.h"
#include "support/old_entries.h"

namespace tavelin {

enum class Disk { Ordinary, NoHardLinks, ExFat, Symlinked };

std::string DiskName(Disk disk);

// Every disk, as a test's parameters.
inline auto EveryDisk() { return ::testing::Values(Disk::Ordinary, Disk::NoHardLinks, Disk::ExFat, Disk::Symlinked); }

// The place a test keeps the program folder on, for as long as it lives.
class DataDisk {
public:
    explicit DataDisk(Disk disk);
    ~DataDisk();
    DataDisk(const DataDisk&) = delete;
    DataDisk& operator=(const DataDisk&) = delete;

    Disk disk() const { return disk_; }
    // Why this place cannot be had on this machine; empty when it can.
    const std::string& unavailable() const { return unavailable_; }
    // The folder the symlinked data files name, empty on other disks.
    std::string elsewhere() const;
    // Brings the old data of `session` to this place's form: on Symlinked, the program is
    // started once (making every file it makes at start-up) and ended, and every file of the
    // data folder becomes a link to a file of its own in the other folder, some by absolute and
    // some by relative paths.
    void Arrange(OldDataSession& session) const;

private:
    Disk disk_;
    std::string unavailable_;
    std::unique_ptr<ExFatMount> exfat_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    QByteArray tmpdir_;
};

// A test run on the disk its parameter names first, with a second parameter; skipped, saying
// why, where this machine cannot have that disk.
template <typename Second>
class OnEveryDisk : public ::testing::TestWithParam<std::tuple<Disk, Second>> {
protected:
    void SetUp() override {
        if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    }
    const Second& second() const { return std::get<1>(this->GetParam()); }
    DataDisk disk{std::get<0>(this->GetParam())};
};

inline std::string ParamName(const char* name) { return name; }

// The name of a test on a disk: the disk's, then its second parameter's.
template <typename Second>
std::string DiskAndName(const ::testing::TestParamInfo<std::tuple<Disk, Second>>& info) {
    return DiskName(std::get<0>(info.param)) + "_" + ParamName(std::get<1>(info.param));
}

// What the user meets: every file below the program folder (and those the links of Symlinked
// do not name in the other folder) with its permission bits and bytes (the settings file's
// save time left out; a link's target before them), and the texts of the screens that show
// what the files hold.
struct State {
    std::map<std::string, std::string> files;
    QStringList screens;
};
State StateOf(const std::string& folder, const std::string& elsewhere);

// A state's file as it reads: its bytes with its permission bits, through a link.
std::string Content(const std::string& value);
// The target a link's state names, empty for a file.
std::string LinkTarget(const std::string& value);

// The files that differ between two states, each with how: "missing", "added" or "changed".
std::vector<std::string> FileDifferences(const std::map<std::string, std::string>& expected,
                                         const std::map<std::string, std::string>& actual);
// The first screen line that differs, or nothing.
std::string ScreenDifference(const QStringList& expected, const QStringList& actual);

// One kind of write: what brings the screens to it, and the user's action that makes it.
// `quiet` names the files whose failures the program does not report: a scratch copy nothing
// reads, written after the write it follows is complete.
struct Rewrite {
    const char* name;
    std::function<void(OldDataSession&)> prepare;
    std::function<void(OldDataSession&)> act;
    std::set<std::string> quiet = {};
};
void PrintTo(const Rewrite& rewrite, std::ostream* out);
inline std::string ParamName(const Rewrite& rewrite) { return rewrite.name; }

// Every kind: a record written in place (a result click), the entry delete, the settings, the
// applicant rebuild after an edit and after a row's delete, a saved message side written new and
// over an old one, the comment template file, the font list, the sample load and a workbook
// export.
const std::vector<Rewrite>& Rewrites();

struct Step {
    WriteStep step;
    std::string path;  // below the program folder
};

// What the program showed before an action and after it, and the steps its writes took.
struct Attempt {
    State before, after;
    std::map<std::string, std::string> untilRestart;  // the files as the action left them
    std::vector<Step> steps;
    bool reported = false;
    QStringList shown;  // the texts of the message boxes the action showed
};

// Starts the program afresh on the old data on `disk`, prepares the write and makes it with the
// step `fails` says failing with its errno (none: no failure). When `restart` is set, the files
// after it are taken once the program has been ended and started again.
Attempt RunWith(const Rewrite& rewrite, const DataDisk& disk, const std::function<int(std::size_t, const Step&)>& fails,
                bool restart = false);

}  // namespace tavelin
