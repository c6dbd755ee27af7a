// The entry list window on the whole program: the fill from the entry and applicant files,
// newest entry date first; the row choice; the header sort; the transfer to the contest screen.
#include <gtest/gtest.h>

#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_file.h"
#include "data/applicant_record.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

// One entry row for UseFiles; applicant is the 1-based applicant record number, where 0 or a
// number past the file's records names no applicant.
struct Entry {
    const char* prize;
    const char* entered;
    const char* deadline;
    std::int32_t applicant;
};

class EntryList : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixture.Start()); }
    Form4& form4() { return *forms().form4; }
    FlexGrid& grid() { return *form4().VSFlexGrid1; }
    std::string Data(const char* name) const { return fixture.folder.path() + "/DataCabinet/" + name; }

    // Replaces both data files; each entry's own number is its 1-based place, taken from the bytes
    // written so far, so the third entry, after 2 * kSize bytes, gets 3.
    void UseFiles(std::initializer_list<Entry> entries, std::initializer_list<const char*> applicants) {
        std::string bytes;
        for (const Entry& e : entries) {
            EntryRecord r;
            r.懸賞名懸賞 = e.prize;
            r.応募日 = e.entered;
            r.応募締切日 = e.deadline;
            r.当選結果 = "未";
            r.応募者DB_Rec = e.applicant;
            r.自分_Rec = std::int32_t(bytes.size() / EntryRecord::kSize) + 1;
            bytes += EncodeEntryRecord(r);
        }
        WriteFileAtomically(Data("応募実績DB.dat"), bytes);
        bytes.clear();
        for (const char* name : applicants) {
            ApplicantRecord r;
            // An applicant record carries only the name, in AddressLine[4].
            r.AddressLine[4] = name;
            bytes += EncodeApplicantRecord(r);
        }
        WriteFileAtomically(Data("応募者.dat"), bytes);
    }
    void Open() {
        // Check8 on the contest screen opens the list.
        emit forms().form1->Check8->mouseDown(1, 0, 0, 0);
        Settle();
    }
    QStringList Column(int col) {
        QStringList texts;
        // Row 0 is the header, so data starts at row 1.
        for (int row = 1; row < grid().Rows(); ++row) texts << grid().Text(row, col);
        return texts;
    }
    void Transfer(int answer = kAnswerYes) {
        // Old boxes are cleared and the answer queued first, so OnlyMessage sees only this
        // transfer's question or refusal.
        fixture.boxes.Clear();
        fixture.boxes.QueueAnswer(answer);
        emit form4().Check2->mouseDown(1, 0, 0, 0);
    }
    QString OnlyMessage() const {
        // Returns a marker text unless exactly one box was shown, so both none and several fail
        // visibly.
        return fixture.boxes.shown().size() == 1 ? fixture.boxes.shown()[0].text : QStringLiteral("(none or several)");
    }

    ProgramFixture fixture;
};

TEST_F(EntryList, FillsNewestFirstWithApplicantNamesAndABlankRow) {
    UseFiles({{"A賞", "2024/1/5", "2024/02/01", 2}, {"B賞", "2024/03/01", "", 0}, {"C賞", "2023/12/31", "", 5}},
             {"一郎", "二郎"});
    Open();
    EXPECT_TRUE(form4().isVisible());
    // Header, three entries and the blank row make five rows; rows run newest entry date first,
    // with the date 2024/1/5 shown zero-padded.
    ASSERT_EQ(grid().Rows(), 5);
    EXPECT_EQ(Column(1), (QStringList{"B賞", "A賞", "C賞", ""}));
    EXPECT_EQ(Column(2), (QStringList{"2024/03/01", "2024/01/05", "2023/12/31", ""}));
    EXPECT_EQ(Column(3), (QStringList{"", "2024/02/01", "", ""}));
    // Only A賞 names an existing applicant, 2; the 0 and the 5 leave the name empty.
    EXPECT_EQ(Column(6), (QStringList{"", "二郎", "", ""}));
    // Column 7 keeps each entry's record number in the file, while column 0 numbers the rows on
    // screen.
    EXPECT_EQ(Column(7), (QStringList{"2", "1", "3", ""}));
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(grid().Text(0, 1), QStringLiteral(" 懸賞名　景品"));
    EXPECT_EQ(grid().Text(0, 8), "応募者Rec");
    EXPECT_TRUE(grid().ColHidden(7));
    EXPECT_TRUE(grid().ColHidden(8));
    EXPECT_EQ(grid().CellBackColor(4, 0), QColor(165, 34, 50));
    EXPECT_EQ(grid().CellForeColor(0, 3), QColor(255, 255, 255));
    EXPECT_EQ(grid().ColWidth(2), 1400);
    EXPECT_EQ(form4().pos(), forms().mdiForm1->pos() + QPoint(100, 100));
}

TEST_F(EntryList, TransferRefusesTheBlankRowAndNoRow) {
    UseFiles({}, {});
    Open();
    // With empty files only the header and the blank row remain.
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().Text(1, 0), "1");
    const QString refusal = QStringLiteral("空白以外の応募内容を選択して下さい。");
    // The transfer is refused both with no row chosen and with the blank row chosen, and the list
    // stays open.
    Transfer();
    EXPECT_EQ(OnlyMessage(), refusal);
    PressCell(grid(), 1, 1);
    EXPECT_EQ(form4().Label1->text(), "1");
    Transfer();
    EXPECT_EQ(OnlyMessage(), refusal);
    EXPECT_TRUE(form4().isVisible());
}

TEST_F(EntryList, HeaderPressesSortUpThenDownAndRowNumbersTravel) {
    UseFiles({{"A賞", "2024/01/05", "2024/02/01", 0}, {"B賞", "2024/03/01", "2024/01/10", 0}}, {});
    Open();
    // Presses with Shift neither choose nor sort, so Label1 keeps its initial text.
    PressCell(grid(), 2, 1, Qt::LeftButton, Qt::ShiftModifier);  // Shift: nothing
    PressCell(grid(), 0, 3, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(form4().Label1->text(), "Label1");
    EXPECT_EQ(Column(1), (QStringList{"B賞", "A賞", ""}));
    PressCell(grid(), 1, 1);  // a data row: chosen and painted, nothing sorted
    EXPECT_EQ(grid().CellBackColor(1, 8), QColor(0, 255, 255));
    EXPECT_EQ(grid().Text(0, 0), "");
    // The first header press sorts up by that column, empty dates first, and the numbers in column
    // 0 move with their rows; the second press sorts down.
    PressCell(grid(), 0, 3);
    EXPECT_EQ(grid().Text(0, 0), "▲");
    EXPECT_EQ(Column(3), (QStringList{"", "2024/01/10", "2024/02/01"}));
    EXPECT_EQ(Column(0), (QStringList{"3", "1", "2"}));
    PressCell(grid(), 0, 3);
    EXPECT_EQ(grid().Text(0, 0), "▼");
    EXPECT_EQ(Column(3), (QStringList{"2024/02/01", "2024/01/10", ""}));
    EXPECT_EQ(form4().Label1->text(), "1");  // the selected place, not the row that moved

    // A reopening restores the date order; the next header press continues the cycle.
    Open();
    EXPECT_EQ(Column(1), (QStringList{"B賞", "A賞", ""}));
    PressCell(grid(), 0, 1);
    EXPECT_EQ(grid().Text(0, 0), "▲");
}

TEST_F(EntryList, TransferLoadsTheEntryAndItsApplicantAfterAYes) {
    UseFiles({{"A賞", "2024/01/05", "", 2}, {"B賞", "2024/03/01", "", 9}}, {"一郎", "二郎"});
    Open();
    forms().form1->Text8->setText("before");
    PressCell(grid(), 2, 1);  // A賞, the older entry
    // With a no nothing is loaded and the list stays open.
    Transfer(kAnswerNo);
    EXPECT_EQ(forms().form1->Text8->text(), "before");
    EXPECT_TRUE(form4().isVisible());

    Transfer();
    EXPECT_EQ(OnlyMessage(), QStringLiteral("選択されたデータを応募内容(宛先+応募内容)へ転送します。\r  \r実行しますか?\r  \r"));
    // A yes loads entry 1 and applicant 2, hides the list and paints the chosen row back to white.
    EXPECT_EQ(CurrentEntryNumber, 1);
    EXPECT_EQ(CurrentApplicantNumber, 2);
    EXPECT_EQ(forms().form1->Text7[1]->text(), "A賞");
    EXPECT_EQ(forms().form1->Text7[10]->text(), "1");
    EXPECT_EQ(forms().form1->Text8->text(), "二郎");
    EXPECT_FALSE(form4().isVisible());
    EXPECT_EQ(grid().CellBackColor(2, 1), QColor(255, 255, 255));

    // An entry whose applicant number names no record empties the name; a double click transfers.
    Open();
    PressCell(grid(), 1, 1);
    fixture.boxes.Clear();
    // Applicant 9 is past the two records in the file; the last argument makes this press a double
    // click.
    PressCell(grid(), 1, 1, Qt::LeftButton, {}, true);
    EXPECT_EQ(CurrentEntryNumber, 2);
    EXPECT_EQ(forms().form1->Text8->text(), "");
}

TEST_F(EntryList, BackHidesTheListAndLeavesTheContestScreen) {
    Open();
    const QString number = forms().form1->Text7[10]->text();
    PressCell(grid(), 1, 1);
    // Check1 hides the list without loading the chosen row.
    form4().Check1->click();
    EXPECT_FALSE(form4().isVisible());
    EXPECT_EQ(forms().form1->Text7[10]->text(), number);
}

}  // namespace
}  // namespace tavelin
