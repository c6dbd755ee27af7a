/*
 * Makes each kind of program write on a data folder kept on one of four disk kinds, recording
 * every write step through a hook that can fail any one of them. It snapshots the folder's files
 * and the screens before and after. DataDisk prepares the place for a test's lifetime and puts
 * TMPDIR and the file-system setting back when destroyed. RunWith starts a session, letting
 * Arrange reshape the data first, then runs the Rewrite's prepare and act around two StateOf
 * snapshots. FileDifferences and ScreenDifference compare two snapshots.
 */
#include "support/write_walk.h"

#include <QComboBox>
#include <QRegularExpression>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/site_button_dialog.h"
#include "data/entry_copy.h"
#include "data/settings_file.h"
#include "info/info_screen.h"
#include "message_side/font_loader.h"
#include "message_side/template_editor.h"
#include "platform/desktop.h"

namespace tavelin {

namespace fs = std::filesystem;

// These names become part of each test's name. The empty string is reached only for a value
// outside the enum.
std::string DiskName(Disk disk) {
    switch (disk) {
    case Disk::Ordinary: return "OrdinaryDisk";
    case Disk::NoHardLinks: return "NoHardLinks";
    case Disk::ExFat: return "ExFat";
    case Disk::Symlinked: return "SymlinkedFiles";
    }
    return {};
}

// TMPDIR is saved before any case changes it. A null QByteArray means it was unset.
DataDisk::DataDisk(Disk disk) : disk_(disk), tmpdir_(qgetenv("TMPDIR")) {
    switch (disk) {
    case Disk::Ordinary: break;
    case Disk::NoHardLinks: SetFileSystemForTests({.hardLinks = false, .exclusiveRename = false}); break;
    case Disk::ExFat:
        exfat_ = std::make_unique<ExFatMount>();
        // When no exFAT can be mounted, unavailable_ says why and TMPDIR is left alone, so
        // OnEveryDisk's SetUp skips the test.
        if (!exfat_->mounted()) {
            unavailable_ = "no exFAT file system on this machine: " + exfat_->why();
            break;
        }
        // Every program folder of the test is made on it.
        qputenv("TMPDIR", exfat_->mountPoint().toLocal8Bit());
        break;
    case Disk::Symlinked: elsewhere_ = std::make_unique<QTemporaryDir>(); break;
    }
}

DataDisk::~DataDisk() {
    // Resets the file-system setting for every disk kind, including those that never changed it.
    SetFileSystemForTests({});
    // isNull tells an unset TMPDIR from one set to an empty value, so each is restored as it was.
    if (tmpdir_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir_);
}

std::string DataDisk::elsewhere() const { return elsewhere_ ? elsewhere_->path().toStdString() : std::string(); }

void DataDisk::Arrange(OldDataSession& session) const {
    // A start and stop first makes every start-up file exist, so that it is moved and linked as
    // well.
    if (disk_ != Disk::Symlinked) return;
    if (!session.fixture.Start()) ADD_FAILURE() << "the program did not start";
    session.fixture.Stop();
    const fs::path data = DataFolder();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    int n = 0;
    for (const fs::path& file : files) {
        const fs::path target = fs::path(elsewhere()) / fs::relative(file, data);
        fs::create_directories(target.parent_path());
        fs::rename(file, target);
        // Links alternate, starting from n = 0: the first file gets a path relative to the link's
        // own folder, the second the absolute target, the third relative again, and so on.
        fs::create_symlink(n++ % 2 ? target : fs::relative(target, file.parent_path()), file);
    }
}

namespace {

// Replaces each "yyyy/mm/dd hh:mm" stamp with "(time)" so that saves at different minutes compare
// equal. The Latin-1 round trip maps each byte to one character and back, so the other bytes are
// kept as they were.
std::string MaskSaveTime(std::string bytes) {
    static const QRegularExpression time(QStringLiteral("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d"));
    return QString::fromLatin1(bytes).replace(time, QStringLiteral("(time)")).toLatin1().toStdString();
}

// A link's state reads "link TARGET | MODE:BYTES"; Content and LinkTarget split it at the first
// kLinkEnd.
constexpr std::string_view kLinkMark = "link ";
constexpr std::string_view kLinkEnd = " | ";

// A file's permission bits and bytes, read through any link.
std::string ModeAndBytes(const fs::path& path) {
    struct stat st {};
    // stat follows links, so a link whose target is gone reads "(names no file)".
    if (::stat(path.c_str(), &st) != 0) return "(names no file)";
    const std::string bytes = ReadWholeFile(path.string());
    // The mode is printed in decimal, with the type bits masked off; for example, 0644 prints as
    // "420". Only the settings file has its save time masked.
    return std::to_string(st.st_mode & 07777) + ":" + (path.filename() == "設定.int" ? MaskSaveTime(bytes) : bytes);
}

// Compares columns 0 to lastCol only, clipped to the grid's last column. Unlike the shown-entries
// dump, it adds no colours and does not escape line breaks.
void AddGrid(QStringList& lines, const char* name, const FlexGrid& grid, int lastCol) {
    lines << QStringLiteral("%1 rows %2").arg(name).arg(grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c <= std::min(lastCol, grid.Cols() - 1); ++c)
            lines << QStringLiteral("%1 %2,%3 %4").arg(name).arg(r).arg(c).arg(grid.Text(r, c));
}

QStringList Screens() {
    const Forms& f = forms();
    QStringList lines;
    AddGrid(lines, "schedule", *f.form8->VSFlexGrid1, 8);
    AddGrid(lines, "editor list", *f.form7->VSFlexGrid2, 6);
    AddGrid(lines, "editor", *f.form7->VSFlexGrid3, 1);
    AddGrid(lines, "applicants", *f.form6->VSFlexGrid1, 29);
    AddGrid(lines, "saved sides", *f.form2->VSFlexGrid1, 2);  // not the times
    lines << QStringLiteral("contest entry %1 %2").arg(f.form1->Text7[10]->text()).arg(CurrentEntryNumber);
    lines << QStringLiteral("report entry %1").arg(f.form8->Label4->text());
    lines << QStringLiteral("selected side %1").arg(f.form2->Label5->text());
    for (int i = 1; i <= 3; ++i)
        lines << QStringLiteral("site %1 %2 %3").arg(f.form1->Label24[i]->text(), QString::fromStdString(SiteButtonNames[i]),
                                                      QString::fromStdString(SiteButtonUrls[i]));
    for (int i = 0; i < f.form2->Combo1->count(); ++i) lines << QStringLiteral("font %1").arg(f.form2->Combo1->itemText(i));
    // Prints true or false: whether the entry bytes held in memory match the entry file on disk.
    lines << QStringLiteral("entries in memory as in the file: %1").arg(EntryFileBytes() == ReadWholeFile(EntryFilePath()));
    return lines;
}

}  // namespace

// Keys are paths with the folder prefix cut off. A link records its target as written plus what
// reading through it gives. The link's resolved target goes into `named`, so the later scan of
// `elsewhere` adds only files no link names. weakly_canonical makes relative and absolute names of
// the same file compare equal.
State StateOf(const std::string& folder, const std::string& elsewhere) {
    State state;
    std::set<fs::path> named;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        // Entries whose own name starts with '.' are left out.
        if (path.filename().string()[0] == '.') continue;
        const std::string key = path.string().substr(folder.size());
        // The link test comes first: is_regular_file follows the link and would record it as a
        // plain file.
        if (entry.is_symlink()) {
            const fs::path target = fs::read_symlink(path);
            named.insert(fs::weakly_canonical(target.is_absolute() ? target : path.parent_path() / target));
            state.files[key] = std::string(kLinkMark) + target.string() + std::string(kLinkEnd) + ModeAndBytes(path);
        } else if (entry.is_regular_file()) {
            state.files[key] = ModeAndBytes(path);
        }
    }
    if (!elsewhere.empty())
        for (const auto& entry : fs::recursive_directory_iterator(elsewhere))
            if (entry.is_regular_file() && !named.count(fs::weakly_canonical(entry.path())))
                state.files["elsewhere" + entry.path().string().substr(elsewhere.size())] = ModeAndBytes(entry.path());
    state.screens = Screens();
    return state;
}

// A plain file's value comes back unchanged. For "link ../a | 420:xyz" the result is "420:xyz".
std::string Content(const std::string& value) {
    if (!value.starts_with(kLinkMark)) return value;
    return value.substr(value.find(kLinkEnd) + kLinkEnd.size());
}

// For "link ../a | 420:xyz" this gives "../a"; a plain file gives an empty string.
std::string LinkTarget(const std::string& value) {
    if (!value.starts_with(kLinkMark)) return {};
    return value.substr(kLinkMark.size(), value.find(kLinkEnd) - kLinkMark.size());
}

// Keys are checked against the other map. "missing" and "changed" come first in expected's sorted
// key order, then "added" for keys only actual has.
std::vector<std::string> FileDifferences(const std::map<std::string, std::string>& expected,
                                         const std::map<std::string, std::string>& actual) {
    std::vector<std::string> differences;
    for (const auto& [path, bytes] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end())
            differences.push_back("missing " + path);
        else if (found->second != bytes)
            differences.push_back("changed " + path);
    }
    for (const auto& [path, bytes] : actual)
        if (!expected.count(path)) differences.push_back("added " + path);
    return differences;
}

std::string ScreenDifference(const QStringList& expected, const QStringList& actual) {
    // Walks to the longer list's length, filling the shorter with "(nothing)", so a dropped or
    // extra line shows too. Only the first mismatch is returned; equal lists give an empty string.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString a = i < expected.size() ? expected[i] : QStringLiteral("(nothing)");
        const QString b = i < actual.size() ? actual[i] : QStringLiteral("(nothing)");
        if (a != b) return "expected: " + a.toStdString() + "\nshown:    " + b.toStdString();
    }
    return {};
}

// gtest prints a Rewrite parameter by its name alone.
void PrintTo(const Rewrite& rewrite, std::ostream* out) { *out << rewrite.name; }

namespace {

// Answers every open request as done, without opening anything.
bool OpenNothing(const QUrl&) { return true; }

const std::string kSampleWorkbook = std::string(TAVELIN_TEST_DATA) + "/sample_workbook.xls";

}  // namespace

// Built once on first call and shared by every test. The result-click case writes a record in
// place: it shows the schedule page and presses one cell.
const std::vector<Rewrite>& Rewrites() {
    static const std::vector<Rewrite> rewrites = {
        {"ResultClick", [](OldDataSession& t) { t.Menu(4); }, [](OldDataSession&) { PressCell(*forms().form8->VSFlexGrid1, 2, 5); }},
        {"EntryDelete", [](OldDataSession& t) { t.ChooseInTheEditor(4); },
         [](OldDataSession& t) { t.Press(forms().form7->Check7, {kAnswerYes, kAnswerOk}); },
         {"/DataCabinet/応募実績DB_Temp.dat"}},
        {"Settings",
         [](OldDataSession&) {
             forms().form1->Label25_MouseDown();
             forms().form95->Text1[1]->setText(QStringLiteral("新しいサイト"));
         },
         [](OldDataSession& t) { t.Press(forms().form95->Check5, {kAnswerYes}); }},
        {"Applicants",
         [](OldDataSession& t) {
             t.Press(forms().form1->Check4);
             PressCell(*forms().form6->VSFlexGrid1, 1, 4);
             forms().form6->VSFlexGrid1->SetText(1, 4, QStringLiteral("山田太郎"));
         },
         [](OldDataSession& t) {
             // The Yes answer is queued before the click whose message box it answers.
             t.fixture.boxes.QueueAnswer(kAnswerYes);
             forms().form6->Command4[2]->click();
         }},
        {"ApplicantDelete",
         [](OldDataSession& t) {
             t.Press(forms().form1->Check4);
             PressCell(*forms().form6->VSFlexGrid1, 2, 4);
         },
         [](OldDataSession& t) {
             t.fixture.boxes.QueueAnswer(kAnswerYes);
             forms().form6->Command4[3]->click();
         }},
        {"NewSavedSide",
         [](OldDataSession& t) {
             t.Menu(2);
             forms().form2->RichTextBox1->SetText(QStringLiteral("新しい裏面"));
         },
         [](OldDataSession& t) { t.Press(forms().form2->Check16[1], {kAnswerYes}); }},
        {"SavedSideOverTheOldOne",
         [](OldDataSession& t) {
             t.Menu(2);
             forms().form2->Label5->setText(QStringLiteral("F0001.rtf"));
             forms().form2->RichTextBox1->SetText(QStringLiteral("書き直した裏面"));
         },
         [](OldDataSession& t) { t.Press(forms().form2->Check16[2], {kAnswerYes}); }},
        {"TemplateFile",
         [](OldDataSession& t) {
             t.Menu(2);
             OpenTemplateEditor();
             Settle();
             forms().form91->VSFlexGrid1->SetText(2, 2, QStringLiteral("書き直したテンプレート"));
         },
         [](OldDataSession& t) { t.Press(forms().form91->Check1, {kAnswerYes}); }},
        {"FontList",
         [](OldDataSession& t) {
             t.Menu(2);
             t.Press(forms().form2->Check14);
             QListWidget& fonts = *forms().form90->List1;
             // Only the first font in the list is left checked.
             for (int i = 0; i < fonts.count(); ++i) fonts.item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
         },
         [](OldDataSession& t) {
             // Pressed as a user presses it: the loader leaves a failure to the program's own report.
             t.fixture.boxes.Clear();
             QTest::mouseClick(forms().form90->Check3, Qt::LeftButton);
             Settle();
         }},
        {"SampleLoad", [](OldDataSession&) { fs::copy_file(kSampleWorkbook, DataFolder() + "サンプルデータ.xls"); },
         [](OldDataSession& t) {
             t.fixture.boxes.QueueAnswer(kAnswerYes);
             forms().form93->Command8_Click();
             Settle();
         }},
        {"WorkbookExport",
         [](OldDataSession& t) {
             // The opener is set during prepare, before the export is made.
             SetDesktopOpenerForTests(&OpenNothing);
             t.Menu(4);
         },
         [](OldDataSession&) { forms().form8->Xls出力1->click(); }},
    };
    return rewrites;
}

Attempt RunWith(const Rewrite& rewrite, const DataDisk& disk, const std::function<int(std::size_t, const Step&)>& fails,
                bool restart) {
    OldDataSession session;
    Attempt run;
    // Arrange runs as part of the start. If the start fails, an empty Attempt is returned.
    if (!session.Start([&](OldDataSession& s) { disk.Arrange(s); })) {
        ADD_FAILURE() << "the program did not start";
        return run;
    }
    rewrite.prepare(session);
    Settle();
    const std::string folder = session.fixture.folder.path();
    // `before` is taken after prepare, so prepare's own writes do not count as the action's.
    run.before = StateOf(folder, disk.elsewhere());
    // Each write step is recorded with its path relative to the program folder. `fails` gets the
    // 1-based step count and the step; a nonzero return is the errno that step fails with, so
    // returning EIO at count 3 fails only the third step.
    SetWriteFailureForTests([&](WriteStep step, const std::string& path) {
        run.steps.push_back({step, path.starts_with(folder) ? path.substr(folder.size()) : path});
        return fails ? fails(run.steps.size(), run.steps.back()) : 0;
    });
    // Clearing the recorded boxes leaves `shown` with only the boxes the action raised.
    session.fixture.boxes.Clear();
    rewrite.act(session);
    Settle();
    // The hook is removed before the restart, whose writes are then neither recorded nor failed.
    SetWriteFailureForTests(nullptr);
    run.reported = session.FailureReported();
    for (const ShownMessage& box : session.fixture.boxes.shown()) run.shown << box.text;
    run.after = StateOf(folder, disk.elsewhere());
    // untilRestart keeps the files as the action left them. With restart, after.files is replaced
    // by the files after a new start, while after.screens stays as before it.
    run.untilRestart = run.after.files;
    if (restart) {
        session.fixture.Stop();
        if (!session.fixture.Start()) ADD_FAILURE() << "the program did not start again";
        run.after.files = StateOf(folder, disk.elsewhere()).files;
    }
    return run;
}

}  // namespace tavelin
