// Every write the program makes, made to fail at each of its steps in turn: a record written in
// place, the entry delete, the settings, the applicant rebuild after an edit and after a row's
// delete, a saved message side written new
// and over an old one, and a workbook export. A failure before the new file is in place is
// reported and changes nothing: every file keeps its bytes and permission bits, nothing is left
// beside them, and the screens show what they showed. A failure after it (the folder cannot be
// forced to disk) is not the write's: the write is done, nothing is reported, and files and
// screens are exactly those of a write that met no failure.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>

#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/site_button_dialog.h"
#include "data/entry_copy.h"
#include "data/settings_file.h"
#include "platform/desktop.h"
#include "support/old_entries.h"

namespace tavelin {
namespace {

struct Step {
    WriteStep step;
    std::string path;
};

// What the user meets: every file below the program folder with its bytes and permission bits
// (the settings file's save time left out), and the texts of the screens that show what the
// files hold.
struct State {
    std::map<std::string, std::string> files;
    QStringList screens;
};

std::string MaskSaveTime(std::string bytes) {
    static const QRegularExpression time(QStringLiteral("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d"));
    return QString::fromLatin1(bytes).replace(time, QStringLiteral("(time)")).toLatin1().toStdString();
}

void AddGrid(QStringList& lines, const char* name, const FlexGrid& grid, int lastCol) {
    lines << QStringLiteral("%1 rows %2").arg(name).arg(grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c <= std::min(lastCol, grid.Cols() - 1); ++c)
            lines << QStringLiteral("%1 %2,%3 %4").arg(name).arg(r).arg(c).arg(grid.Text(r, c));
}

State StateOf(const std::string& folder) {
    State state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        const std::string bytes = ReadWholeFile(entry.path().string());
        state.files[entry.path().string().substr(folder.size())] =
            std::to_string(st.st_mode & 07777) + ":" + (entry.path().filename() == "設定.int" ? MaskSaveTime(bytes) : bytes);
    }
    const Forms& f = forms();
    QStringList& lines = state.screens;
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
    lines << QStringLiteral("entries in memory as in the file: %1").arg(EntryFileBytes() == ReadWholeFile(EntryFilePath()));
    return state;
}

// The files that differ between two states, each with how: "missing", "added" or "changed".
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

// The first screen line that differs, or nothing.
std::string ScreenDifference(const QStringList& expected, const QStringList& actual) {
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString a = i < expected.size() ? expected[i] : QStringLiteral("(nothing)");
        const QString b = i < actual.size() ? actual[i] : QStringLiteral("(nothing)");
        if (a != b) return "expected: " + a.toStdString() + "\nshown:    " + b.toStdString();
    }
    return {};
}

// One kind of write: what brings the screens to it, and the user's action that makes it.
struct Rewrite {
    const char* name;
    std::function<void(OldDataSession&)> prepare;
    std::function<void(OldDataSession&)> act;
};

void PrintTo(const Rewrite& rewrite, std::ostream* out) { *out << rewrite.name; }

// What the program showed before an action and after it, and the steps its writes took.
struct Attempt {
    State before, after;
    std::vector<Step> steps;
    bool reported = false;
};

// Starts the program afresh on the old data, prepares the write and makes it with the
// `failing`-th step (from 1; 0: none) failing with EIO.
Attempt RunWith(const Rewrite& rewrite, std::size_t failing) {
    OldDataSession session;
    Attempt run;
    if (!session.Start()) {
        ADD_FAILURE() << "the program did not start";
        return run;
    }
    rewrite.prepare(session);
    Settle();
    const std::string folder = session.fixture.folder.path();
    run.before = StateOf(folder);
    SetWriteFailureForTests([&](WriteStep step, const std::string& path) {
        run.steps.push_back({step, path.substr(folder.size())});
        return run.steps.size() == failing ? EIO : 0;
    });
    session.fixture.boxes.Clear();
    rewrite.act(session);
    Settle();
    SetWriteFailureForTests(nullptr);
    run.reported = session.FailureReported();
    run.after = StateOf(folder);
    return run;
}

using FailingWrites = ::testing::TestWithParam<Rewrite>;

// The writes an action made, as the steps show them: a set of files put in place together
// (from opening their folder to forcing it to disk, done at its last rename), or one record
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

TEST_P(FailingWrites, AFailureAtAnyStepChangesNothingOrCompletesTheWrite) {
    const Rewrite& rewrite = GetParam();
    const Attempt done = RunWith(rewrite, 0);
    ASSERT_FALSE(done.reported);
    ASSERT_FALSE(FileDifferences(done.before.files, done.after.files).empty()) << "the action wrote nothing";
    const std::vector<WriteSet> sets = SetsOf(done.steps);
    // The action's own write: its first set of files put in place, or its record.
    const auto main = std::find_if(sets.begin(), sets.end(), [&](const WriteSet& s) { return done.steps[s.first].step == WriteStep::OpenFolder; });
    const WriteSet& own = main != sets.end() ? *main : sets.front();
    for (std::size_t i = 0; i < done.steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << rewrite.name << ": step " << i + 1 << " (" << int(done.steps[i].step) << ") on "
                                        << done.steps[i].path);
        const Attempt run = RunWith(rewrite, i + 1);
        // Past a set's rename nothing fails any more: the action goes on as without the failure.
        const bool nothingFails = done.steps[i].step == WriteStep::SyncFolder;
        const auto isDone = [&](const WriteSet& s) { return nothingFails || s.last < i || (s.done && *s.done < i); };
        EXPECT_EQ(run.reported, !nothingFails);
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

bool OpenNothing(const QUrl&) { return true; }

const Rewrite kRewrites[] = {
    {"ResultClick", [](OldDataSession& t) { t.Menu(4); }, [](OldDataSession&) { PressCell(*forms().form8->VSFlexGrid1, 2, 5); }},
    {"EntryDelete", [](OldDataSession& t) { t.ChooseInTheEditor(4); },
     [](OldDataSession& t) { t.Press(forms().form7->Check7, {kAnswerYes, kAnswerOk}); }},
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
    {"WorkbookExport",
     [](OldDataSession& t) {
         SetDesktopOpenerForTests(&OpenNothing);
         t.Menu(4);
     },
     [](OldDataSession&) { forms().form8->Xls出力1->click(); }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, FailingWrites, ::testing::ValuesIn(kRewrites),
                         [](const ::testing::TestParamInfo<Rewrite>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelin
