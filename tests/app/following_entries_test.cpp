// The screens that list entries follow every change of the program's own: after each step of a
// random sequence of saves on the contest screen, result and report-state clicks, saves in the
// results editor, deletes, sorts and day presses, the schedule list with its calendar marks,
// the entry list, the statistics and the results editor show what a fresh start of the program
// on the same files shows.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <random>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_record.h"
#include "data/entry_copy.h"
#include "data/entry_record.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "support/grid_mouse.h"
#include "support/program_user.h"
#include "support/shown_entries.h"

namespace tavelin {
namespace {

// A fixture whose seeded generator drives every choice. Each step helper reaches its page through
// Menu, acts through the screens as a user would, and returns a text naming what it did. The test
// joins these texts so that a mismatch shows the sequence that led to it.
class FollowingEntries : public ::testing::Test, public ProgramUser {
protected:
    // Writes the data files before Start, so the program's first screens are built from twelve
    // random entries and two applicants.
    void SetUp() override {
        MakeFolders(DataFolder());
        std::string entries;
        // Entry n gets n as its 自分_Rec unless RandomEntry puts 99 there instead.
        for (int n = 1; n <= 12; ++n) entries += EncodeEntryRecord(RandomEntry(n));
        WriteFileAtomically(DataFolder() + "応募実績DB.dat", entries);
        std::string applicants;
        for (const char* name : {"山田花子", "鈴木一郎"}) {
            ApplicantRecord applicant;
            // Only the fourth address line is set; every other applicant field keeps its default.
            applicant.AddressLine[4] = name;
            applicant.RecordEnd = {'\r', '\n'};
            applicants += EncodeApplicantRecord(applicant);
        }
        WriteFileAtomically(DataFolder() + "応募者.dat", applicants);
        ASSERT_TRUE(fixture.Start());
        fixture.program->main().resize(1400, 900);
        fixture.program->main().show();
        // Lets pending events run, so the first step acts on finished screens.
        Settle();
    }

    // Draws uniformly from 0 to count − 1; for example, a count of 4 gives 0, 1, 2 or 3.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    template <class T>
    T PickOf(std::initializer_list<T> values) { return values.begin()[Pick(int(values.size()))]; }

    // Mostly dates of May 2024 and around it, written the program's way or not, and now and then
    // one outside the years the calendar counts.
    QString RandomDate() {
        // Case 0 (one in ten) gives an unpadded May day, and case 1 (one in ten) gives one of two
        // dates outside the counted years. The other eight in ten give a zero-padded day of April
        // to June: a month of 5 and a day of 5 give 2024/05/05.
        switch (Pick(10)) {
        case 0: return QStringLiteral("2024/5/%1").arg(1 + Pick(28));
        case 1: return PickOf({QStringLiteral("2036/01/01"), QStringLiteral("2010/12/31")});
        default: return QStringLiteral("2024/%1/%2").arg(4 + Pick(3), 2, 10, QLatin1Char('0')).arg(1 + Pick(28), 2, 10, QLatin1Char('0'));
        }
    }
    QString RandomLine() {
        return PickOf({QString(), QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区"), QStringLiteral("ABC株式会社"),
                       QStringLiteral("キャンペーン係")});
    }
    // A number from 0 to 49 is always appended, so even the empty choice yields a non-empty prize
    // such as "7".
    QString RandomPrize() { return PickOf({QStringLiteral("米5kg"), QStringLiteral("旅行"), QStringLiteral("ギフト券"), QString()}) + QString::number(Pick(50)); }
    QString RandomResult() { return PickOf({QString(), QStringLiteral("未"), QStringLiteral("当選"), QStringLiteral("落選")}); }
    QString RandomPostcard() { return PickOf({QString(), QStringLiteral("F0001.rtf"), QStringLiteral("F0002.rtf"), QStringLiteral("f0003.rtf")}); }

    EntryRecord RandomEntry(int n) {
        EntryRecord r;
        for (int i = 1; i <= 7; ++i) {
            r.AddressLine[std::size_t(i)] = RandomLine().toStdString();
            r.FSize[std::size_t(i)] = 10;
            r.縦位置[std::size_t(i)] = float(10 + i);
            r.横位置[std::size_t(i)] = float(Pick(3));
        }
        r.懸賞名懸賞 = RandomPrize().toStdString();
        r.応募日 = RandomDate().toStdString();
        r.応募締切日 = RandomDate().toStdString();
        r.当選発表日 = RandomDate().toStdString();
        r.当選結果 = RandomResult().toStdString();
        r.想定金額 = std::to_string(1000 * Pick(5));
        r.応募経費 = "63";
        r.応募内容rtf = RandomPostcard().toStdString();
        r.保存年月日 = RandomDate().toStdString();
        r.当選連絡 = PickOf({"", "未", "済", "Skip"});
        // About one entry in four gets 99 here rather than its own number.
        r.自分_Rec = Pick(4) == 0 ? 99 : n;
        r.応募者DB_Rec = Pick(3);
        return r;
    }

    // Counts the entries as Entries() reads them, so saves and deletes change the ranges later
    // picks use.
    int Count() const { return int(Entries().size()); }

    // ---- The steps.

    QString SaveOnTheContestScreen(bool asNew) {
        Menu(1);
        for (int i = 1; i <= 7; ++i) Contest().Text2[i]->setText(RandomLine());
        Contest().Text7[1]->setText(RandomPrize());
        for (int i = 2; i <= 4; ++i) Contest().Text7[i]->setText(RandomDate());
        Contest().Text7[5]->setText(RandomResult());
        // Drawn on every call, but only a revising save writes it into Text7[10], naming the entry
        // to overwrite.
        const int n = 1 + Pick(Count());
        if (!asNew) Contest().Text7[10]->setText(QString::number(n));
        // Check6[1] saves as new and Check6[2] saves over entry n. The question that follows is
        // answered yes.
        Press(Contest().Check6[asNew ? 1 : 2], {kAnswerYes});
        return asNew ? QStringLiteral("新規保存") : QStringLiteral("修正保存 of %1").arg(n);
    }

    QString ClickInTheScheduleList(int col) {
        Menu(4);
        FlexGrid& list = *Schedule().VSFlexGrid1;
        // Starts at 1 to skip the header row 0.
        const int row = 1 + Pick(list.Rows() - 1);
        PressCell(list, row, col);
        return QStringLiteral("click on row %1, column %2 of the schedule list").arg(row).arg(col);
    }

    QString SortTheScheduleList() {
        Menu(4);
        const int col = 1 + Pick(6);
        // A press on header row 0 sorts the list by one of columns 1 to 6.
        PressCell(*Schedule().VSFlexGrid1, 0, col);
        return QStringLiteral("schedule list sorted by column %1").arg(col);
    }

    QString PressADay() {
        Menu(4);
        const int week = Pick(5), day = Pick(7);
        // Week w and day d map to row 3 + 4w and column 1 + 2d; for example, week index 2 and day
        // 3 give row 11, column 7.
        PressCell(*Schedule().VSFlexGrid2, 3 + 4 * week, 1 + 2 * day);
        return QStringLiteral("day press in week %1").arg(week + 1);
    }

    // Opens the results editor and chooses a random row of its list (one with an entry).
    int ChooseInTheEditor() {
        Menu(4);
        QTest::mouseClick(Schedule().Label7, Qt::LeftButton);
        Settle();
        FlexGrid& list = *Editor().VSFlexGrid2;
        // One time in four, the editor list is sorted by a header press before a row is chosen.
        if (Pick(4) == 0) PressCell(list, 0, 1 + Pick(4));  // the list sorted first
        // Rows whose column 0 is empty hold no entry and are skipped. After 20 misses, 0 is
        // returned, and callers then make no change.
        for (int tries = 0; tries < 20; ++tries) {
            const int row = 1 + Pick(list.Rows() - 1);
            if (list.Text(row, 0).isEmpty()) continue;
            PressCell(list, row, 2);
            return row;
        }
        return 0;
    }

    QString SaveInTheEditor(bool asNew) {
        const int row = ChooseInTheEditor();
        if (row == 0) return QStringLiteral("nothing chosen in the editor");
        FlexGrid& editor = *Editor().VSFlexGrid3;
        // Pairs editor rows with a generator for their values. 1 + Pick(7) and 31 + Pick(3) are
        // drawn once when the array is built, so every edit in one call uses the same address row
        // and the same date row.
        const std::pair<int, std::function<QString()>> fields[] = {
            {1 + Pick(7), [this] { return RandomLine(); }}, {30, [this] { return RandomPrize(); }},
            {31 + Pick(3), [this] { return RandomDate(); }}, {34, [this] { return RandomResult(); }},
            {39, [this] { return RandomPostcard(); }},   {41, [this] { return PickOf({QString(), QStringLiteral("済")}); }},
        };
        // One to three edits, each on one of the six fields; the same field may be edited twice.
        for (int i = 0, edits = 1 + Pick(3); i < edits; ++i) {
            const auto& [field, value] = fields[std::size_t(Pick(6))];
            editor.SetText(field, 1, value());
        }
        // Unlike the contest screen, Check3[2] saves as new and Check3[1] saves over the entry.
        Press(Editor().Check3[asNew ? 2 : 1], {kAnswerYes});
        return QStringLiteral("%1 in the editor from list row %2").arg(asNew ? "新規保存" : "修正保存").arg(row);
    }

    QString DeleteInTheEditor() {
        // Keeps at least one entry, so the lists always have a row to pick.
        if (Count() < 2) return QStringLiteral("no delete of the last entry");
        const int row = ChooseInTheEditor();
        if (row == 0) return QStringLiteral("nothing chosen in the editor");
        // The deletion is confirmed with yes, then the message after it is closed with OK.
        Press(Editor().Check7, {kAnswerYes, kAnswerOk});
        return QStringLiteral("delete from list row %1").arg(row);
    }

    // A few changes in the editor before anything else is refreshed, then back.
    QString SeveralChangesInTheEditor() {
        QStringList steps;
        // Each change is a delete one time in three; otherwise it is a save, as new or over the
        // entry with equal chance.
        for (int i = 0, changes = 2 + Pick(3); i < changes; ++i)
            steps << (Pick(3) == 0 ? DeleteInTheEditor() : SaveInTheEditor(Pick(2) == 0));
        // Check2 leaves the editor, so the other screens refresh only after all the changes.
        Press(Editor().Check2);
        return steps.join(QStringLiteral(", ")) + QStringLiteral(", back");
    }

    QString RandomStep() {
        // Cases 0 to 9 and the default (value 10) each come one time in eleven.
        switch (Pick(11)) {
        case 0: return SaveOnTheContestScreen(true);
        case 1: return SaveOnTheContestScreen(false);
        case 2: return ClickInTheScheduleList(5);
        case 3: return ClickInTheScheduleList(6);
        case 4: return SortTheScheduleList();
        case 5: return PressADay();
        case 6: return SaveInTheEditor(false);
        case 7: return SaveInTheEditor(true);
        case 8: return DeleteInTheEditor();
        default: return SeveralChangesInTheEditor();
        }
    }

    // A fixed seed makes every run take the same thirty steps, so a failure repeats.
    std::mt19937 random{20240501};
};

TEST_F(FollowingEntries, EveryListShowsWhatAFreshStartShows) {
    QStringList done;
    for (int step = 1; step <= 30; ++step) {
        done << RandomStep();
        const QStringList shown = ShownEntries(fixture.program->main());
        const QStringList fresh = ShownEntriesAfterAFreshStart(fixture.folder.path());
        // Runs to the longer of the two lists and marks missing lines "(nothing)", so extra or
        // missing lines on either side also fail.
        for (qsizetype i = 0; i < std::max(shown.size(), fresh.size()); ++i) {
            const QString a = i < shown.size() ? shown[i] : QStringLiteral("(nothing)");
            const QString b = i < fresh.size() ? fresh[i] : QStringLiteral("(nothing)");
            if (a == b) continue;
            // FAIL() returns from the test, so only the first difference is reported, together
            // with every step taken so far.
            FAIL() << "after: " << done.join(QStringLiteral("; ")).toStdString() << "\nshown: " << a.toStdString()
                   << "\nfresh: " << b.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavelin
