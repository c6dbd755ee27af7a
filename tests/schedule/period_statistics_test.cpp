// The statistics page: its list from the entry and applicant files, the period totals and the
// workbook export.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/forms.h"
#include "app/main_window.h"
#include "data/entry_record.h"
#include "platform/desktop.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "schedule/period_statistics.h"
#include "schedule/statistics_screen.h"
#include "schedule/schedule_screen.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"
#include "support/shown_whole.h"
#include "support/window_input.h"
#include "support/xlrd_reader.h"

namespace tavelin {
namespace {

// The fields the statistics read from an entry record. line7 goes to AddressLine[7] and applicant
// to 応募者DB_Rec; the dates and amounts are written as typed.
struct Entry {
    const char* line7;
    const char* entered;
    const char* result;
    const char* value;
    const char* cost;
    int applicant;
};

class PeriodStatistics : public ::testing::Test {
protected:
    // Starts the whole program and clears any message boxes it has already shown.
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        fixture.boxes.Clear();
    }
    // Replaces the entry file by these entries.
    void WriteEntries(const std::vector<Entry>& entries) {
        // Each record is encoded and the results joined in order; an empty list writes an empty
        // entry file.
        std::string bytes;
        for (const Entry& e : entries) {
            EntryRecord r;
            r.AddressLine[7] = e.line7;
            r.応募日 = e.entered;
            r.当選結果 = e.result;
            r.想定金額 = e.value;
            r.応募経費 = e.cost;
            r.応募者DB_Rec = e.applicant;
            bytes += EncodeEntryRecord(r);
        }
        WriteFileAtomically(DataFolder() + "応募実績DB.dat", bytes);
    }
    // Text1[1] to [8] of the statistics page: start and end date, count, wins, costs, winnings,
    // win rate and profit, as the totals below bear out.
    QStringList Boxes() const {
        QStringList texts;
        for (int i = 1; i <= 8; ++i) texts << page().Text1[i]->text();
        return texts;
    }
    Form92& page() const { return *forms().form92; }
    ProgramFixture fixture;
};

TEST_F(PeriodStatistics, TheListComesInTextOrderOfRecordNumbersWithApplicantNames) {
    // Twelve entries make record numbers 1 to 12. Column 10 sorts them as texts, so record 2 comes
    // fifth, after 1, 10, 11 and 12. Column 0 numbers the rows from the top after the sort.
    std::vector<Entry> entries(12, Entry{"", "2024/01/01", "未", "", "63", 1});
    entries[1] = Entry{"ABC係", "2024/1/2", "当選", "1,500", "63", 0};
    WriteEntries(entries);
    LoadStatisticsList();
    const FlexGrid& list = *page().VSFlexGrid1;
    ASSERT_EQ(list.Rows(), 13);
    const char* order[] = {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(list.Text(r, 10), QString::fromUtf8(order[r - 1])) << r;
        EXPECT_EQ(list.Text(r, 0), QString::number(r));
    }
    EXPECT_EQ(list.Text(5, 1), QStringLiteral("ABC係"));
    // Applicant 0 shows 未設定; applicant 1 shows the fixture's applicant name.
    EXPECT_EQ(list.Text(5, 2), QStringLiteral("未設定"));
    EXPECT_EQ(list.Text(5, 4), QStringLiteral("2024/01/02"));
    EXPECT_EQ(list.Text(1, 2), QStringLiteral("見本花子"));
    EXPECT_TRUE(list.ColHidden(10));
}

TEST_F(PeriodStatistics, TotalsCountTheDatedEntriesOfThePeriod) {
    WriteEntries({
        {"", "2024/01/10", "当選", "1,500", "63", 1},
        {"", "2024/02/10", "落選", "9000", "63", 1},
        {"", "2024/03/10", "未", "", "63", 1},
        {"", "", "当選", "5000", "999", 1},  // no entry date: counted nowhere
    });
    LoadStatisticsList();
    ComputePeriodStatistics();  // the design dates: the whole range, nothing flashed
    // Three dated entries, one of them won: cost 3 × 63 = 189, winnings 1,500, rate 1/3 = 33.3,
    // profit 1,500 − 189 = 1,311.
    EXPECT_EQ(Boxes(), (QStringList{"2024/01/10", "2024/03/10", "3", "1", "189", "1,500", "33.3", "1,311"}));

    page().Text1[1]->setText(QStringLiteral("2024/2/1"));
    page().Text1[2]->clear();
    ComputePeriodStatistics();
    // From 2024/02/01 with an empty end date: two entries, no win, cost 126, profit −126. The end
    // box fills with the last entry date.
    EXPECT_EQ(Boxes(), (QStringList{"2024/02/01", "2024/03/10", "2", "0", "126", "0", "0.0", "-126"}));

    page().Text1[1]->setText(QStringLiteral("2025/01/01"));
    page().Text1[2]->setText(QStringLiteral("2024/01/01"));
    ComputePeriodStatistics();
    // A start after the end matches nothing; both dates stay as entered.
    EXPECT_EQ(Boxes(), (QStringList{"2025/01/01", "2024/01/01", "0", "0", "0", "0", "0.0", "0"}));

    WriteEntries({});
    LoadStatisticsList();
    page().Text1[1]->clear();
    page().Text1[2]->clear();
    ComputePeriodStatistics();
    // With no entries and no dates, the boxes fall back to 3000/12/31 and 1000/01/01 and every
    // total is zero.
    EXPECT_EQ(Boxes(), (QStringList{"3000/12/31", "1000/01/01", "0", "0", "0", "0", "0.0", "0"}));
}

// A full entry file with the largest amounts its 22-byte fields hold, written in digits: opened
// from the schedule page, every money box shows its whole total from its first digit on (a box
// too narrow scrolls and hides the leading digits, as 15,130,561 showed as "5,130,561").
TEST_F(PeriodStatistics, EveryMoneyBoxShowsItsWholeTotalAtTheLargestAmounts) {
    const char* most = "9999999999999999999999";
    const struct {
        Entry entry;
        int widest;  // the characters of the widest total
    } cases[] = {
        {{"", "2024/01/10", "未", "", most, 1}, 36},                              // -327,669,... profit
        {{"", "2024/01/10", "当選", most, "-999999999999999999999", 1}, 35},  // 360,436,... profit
    };
    MDIForm1& main = fixture.program->main();
    main.show();
    Settle();
    for (const auto& c : cases) {
        // 32767 copies of one entry, each at the largest 22-digit amount, so the totals reach
        // their greatest width.
        WriteEntries(std::vector<Entry>(32767, c.entry));
        // Opens the statistics page through the main window and the schedule page, the way a user
        // does.
        ClickAt(main.Label2[4]);
        ClickAt(forms().form8->Label6);
        int widest = 0;
        // Boxes 5, 6 and 8 hold the cost, winnings and profit totals.
        for (int i : {5, 6, 8}) {
            EXPECT_TRUE(ShowsWholeText(*page().Text1[i])) << i << ": " << page().Text1[i]->text().toStdString();
            widest = std::max(widest, int(page().Text1[i]->text().size()));
        }
        EXPECT_EQ(widest, c.widest);
    }
}

TEST_F(PeriodStatistics, TheExportIsAWorkbookWithTheHeaderRowAndKeepsTheListFixed) {
    int opened = 0;
    // Counts each open and reports success, so the export's opening of the workbook is checked
    // without a real program.
    SetDesktopOpenerForTests([&](const QUrl&) { return ++opened, true; });
    WriteEntries({{"宛先", "2024/01/10", "当選", "1500", "63", 1}});
    LoadStatisticsList();
    page().Xls出力1_Click();
    // After the export the list has its one fixed row and one fixed column again.
    EXPECT_EQ(page().VSFlexGrid1->FixedRows(), 1);
    EXPECT_EQ(page().VSFlexGrid1->FixedCols(), 1);
    EXPECT_EQ(opened, 1);
    const std::string path = AddBackslash(ProgramFolder()) + "応募当選実績.xls";
    const SheetCells cells = ReadWithXlrd(path, "当選実績");
    ASSERT_GE(cells.size(), 2u);
    ASSERT_GE(cells[0].size(), 2u);
    // Column 1 reads 宛先 both in the sheet's first row and in the entry's row.
    EXPECT_EQ(cells[0][1], "宛先");
    EXPECT_EQ(cells[1][1], "宛先");
    SetDesktopOpenerForTests(nullptr);
}

}  // namespace
}  // namespace tavelin
