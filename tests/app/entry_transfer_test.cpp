// Saving the contest screen as an entry record and loading one back onto it.
#include <gtest/gtest.h>

#include <QDate>
#include <filesystem>

#include "app/entry_transfer.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "support/data_screens.h"

namespace tavelin {
namespace {

// Each test starts from the contest screen that SetUp fills. The tests work through the entry
// functions and the shared EntryBuffer, so a record read by one call is what the next write
// stores.
class EntryTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        Form1& f = *s.form1;
        // The paste area first: its change splits it into the lines, which are then edited apart.
        f.Text1->setPlainText("〒100-0001 東京都");
        const char* lines[] = {"", "〒100-0001", "東京都", "千代田区", "", "ABC株式会社", "", "担当"};
        for (int i = 1; i <= 7; ++i) {
            f.Text2[i]->setText(QString::fromUtf8(lines[i]));
            f.Text3[i]->setText("14");
            f.Text4[i]->setText("30");
            f.Text5[i]->setText("2");
        }
        // The dates come in two spellings ("2024/5/1" and "2024-06-30"), and the append test
        // expects both stored as yyyy/MM/dd. Text7[10] is left empty, and Text7[11] holds the "2"
        // that becomes 応募者DB_Rec.
        const char* fields[] = {"", "景品", "2024/5/1", "2024-06-30", "2024/7/15", "当選",
                                "1000", "63", "備考", "https://example.com/", "", "2"};
        for (int i = 1; i <= 11; ++i) f.Text7[i]->setText(QString::fromUtf8(fields[i]));
        s.form2->Label5->setText("F0007.rtf");
    }
    std::string EntryPath() const { return s.folder.path() + "/DataCabinet/応募実績DB.dat"; }
    // Opens the entry file, reads record n into EntryBuffer and closes every open file before
    // returning a copy. The caller thus sees what is on disk, and no file stays open.
    EntryRecord Stored(std::int32_t n) {
        OpenEntryDb();
        ReadEntryRecord(n);
        OpenFiles().CloseAll();
        return EntryBuffer;
    }
    // Returns the number carried by a Failure that SaveEntryRecord(n) throws, or 0 when the save
    // goes through. Other exception types pass on to the caller.
    static int FailureNumberOf(std::int32_t n) {
        try {
            SaveEntryRecord(n);
        } catch (const Failure& failure) {
            return failure.number();
        }
        return 0;
    }
    DataScreens s;
};

TEST_F(EntryTransfer, AppendStoresTheScreenWithTheStandardLayout) {
    SaveEntryRecord(1);
    const EntryRecord r = Stored(1);
    EXPECT_EQ(r.AddressLine[1], "〒100-0001");  // the record keeps the mark
    EXPECT_EQ(r.AddressLine[7], "担当");
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(r.FSize[i], 10);
        EXPECT_EQ(r.縦位置[i], 10 + i);
        EXPECT_EQ(r.横位置[i], 5);
    }
    EXPECT_EQ(r.募集要項コピー, "〒100-0001 東京都");
    EXPECT_EQ(r.懸賞名懸賞, "景品");
    EXPECT_EQ(r.応募日, "2024/05/01");
    EXPECT_EQ(r.応募締切日, "2024/06/30");
    EXPECT_EQ(r.当選結果, "当選");
    EXPECT_EQ(r.募集URL, "https://example.com/");
    EXPECT_EQ(r.応募内容rtf, "F0007.rtf");
    EXPECT_EQ(r.保存年月日, QDate::currentDate().toString("yyyy/MM/dd").toStdString());
    EXPECT_EQ(r.当選連絡, "未");
    EXPECT_EQ(r.自分_Rec, 1);
    EXPECT_EQ(r.応募者DB_Rec, 2);
    // After the save the postal box shows the code without the mark, while the record keeps it.
    // Text7[10] then shows the record's own number.
    EXPECT_EQ(s.form1->Text2[1]->text(), "100-0001");
    EXPECT_EQ(s.form1->Text7[10]->text(), "1");
    EXPECT_EQ(CurrentEntryNumber, 1);
    EXPECT_EQ(CurrentApplicantNumber, 2);
    EXPECT_FALSE(OpenFiles().IsOpen(kEntryFileNumber));
}

// Record 1 is first marked as reported won by a direct write, and then two boxes are changed. The
// second save shows that an overwrite takes sizes from the screen and sets 当選連絡 back to "未" with
// an empty date.
TEST_F(EntryTransfer, OverwriteStoresTheLayoutOnScreenAndResetsTheWinReport) {
    SaveEntryRecord(1);
    OpenEntryDb();
    ReadEntryRecord(1);
    EntryBuffer.当選連絡 = "済";
    EntryBuffer.当選連絡日 = "2024/08/01";
    WriteEntryRecord(1);
    s.form1->Text3[2]->setText("7.5");
    s.form1->Text7[11]->setText("2.5");
    SaveEntryRecord(1);
    const EntryRecord r = Stored(1);
    EXPECT_EQ(r.FSize[1], 14);
    EXPECT_EQ(r.FSize[2], 7.5f);
    EXPECT_EQ(r.縦位置[3], 30);
    EXPECT_EQ(r.横位置[7], 2);
    EXPECT_EQ(r.当選連絡, "未");
    EXPECT_EQ(r.当選連絡日, "");
    EXPECT_EQ(r.応募者DB_Rec, 2);  // 2.5 rounds to the even number
    EXPECT_EQ(std::filesystem::file_size(EntryPath()), 1229u);
}

// With one record stored, numbers 0 and 3 fail with 63. An empty vertical box or a non-number in
// Text7[11] fails with 13. The file's bytes are compared to show that none of the refused saves
// wrote anything.
TEST_F(EntryTransfer, RefusedSavesLeaveTheFileUnchanged) {
    SaveEntryRecord(1);
    const std::string before = ReadWholeFile(EntryPath());
    s.form1->Text7[1]->setText("changed");
    EXPECT_EQ(FailureNumberOf(3), 63);  // beyond the end + 1
    EXPECT_EQ(FailureNumberOf(0), 63);
    s.form1->Text4[4]->setText("");
    EXPECT_EQ(FailureNumberOf(1), 13);  // an empty vertical box on an overwrite
    s.form1->Text4[4]->setText("12");
    s.form1->Text7[11]->setText("abc");
    EXPECT_EQ(FailureNumberOf(1), 13);
    EXPECT_EQ(ReadWholeFile(EntryPath()), before);
}

// Record 1 is edited behind the screen so that the load can be seen taking sizes from FSize but
// taking the lines from the stored paste area.
TEST_F(EntryTransfer, LoadShowsTheRecordAndFallsBackToTheFirst) {
    s.form1->Text1->setPlainText("一行目\n二行目");
    SaveEntryRecord(1);
    EXPECT_EQ(Stored(1).募集要項コピー, "一行目\r\n二行目");
    s.form1->Text7[1]->setText("second");
    SaveEntryRecord(2);
    OpenEntryDb();
    ReadEntryRecord(1);
    EntryBuffer.FSize[1] = 7.5f;
    EntryBuffer.AddressLine[3] = "stored apart";
    WriteEntryRecord(1);
    OpenFiles().CloseAll();

    // The numbers 0, -4 and 3 (past the two records) each load record 1, as its name "景品" and
    // number 1 show.
    for (std::int32_t n : {1, 0, -4, 3}) {
        s.form1->Text1->clear();
        LoadEntryRecord(n);
        EXPECT_EQ(s.form1->Text7[1]->text(), QStringLiteral("景品")) << n;
        EXPECT_EQ(s.form1->Text7[10]->text(), "1") << n;
    }
    // Text3[1] shows the edited FSize of 7.5. Text4[2] shows 12, the vertical position 10+2 that
    // the append stored.
    EXPECT_EQ(s.form1->Text3[1]->text(), "7.5");
    EXPECT_EQ(s.form1->Text4[2]->text(), "12");
    // The lines shown are those split from the stored paste area, not the stored lines.
    EXPECT_EQ(s.form1->Text2[1]->text(), "一行目");
    EXPECT_EQ(s.form1->Text2[2]->text(), "二行目");
    EXPECT_EQ(s.form1->Text2[3]->text(), "");
    EXPECT_EQ(s.form1->Text1->toPlainText(), "一行目\n二行目");
    EXPECT_EQ(s.form1->Text7[2]->text(), "2024/05/01");
    EXPECT_EQ(s.form1->Text7[11]->text(), "2");
    LoadEntryRecord(2);
    EXPECT_EQ(s.form1->Text7[1]->text(), "second");
    EXPECT_FALSE(OpenFiles().IsOpen(kEntryFileNumber));
}

// No record has been saved, so the load shows an empty entry: blank boxes, number 0 and an empty
// paste area.
TEST_F(EntryTransfer, LoadFromAnEmptyFileShowsAnEmptyEntry) {
    LoadEntryRecord(5);
    EXPECT_EQ(s.form1->Text2[1]->text(), "");
    EXPECT_EQ(s.form1->Text3[1]->text(), "5");  // the empty record's size 0, clamped by the size box
    EXPECT_EQ(s.form1->Text7[1]->text(), "");
    EXPECT_EQ(s.form1->Text7[10]->text(), "0");
    EXPECT_EQ(s.form1->Text1->toPlainText(), "");
}

}  // namespace
}  // namespace tavelin
