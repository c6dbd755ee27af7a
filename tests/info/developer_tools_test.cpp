// The developer tools: the reset to the first-run state and the rebuild from the sample workbook.
#include <gtest/gtest.h>

#include <QDate>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "address_side/contest_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_record.h"
#include "data/entry_record.h"
#include "info/developer_tools.h"
#include "info/info_screen.h"
#include "schedule/schedule_screen.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

const std::string kSampleWorkbook = std::string(TAVELIN_TEST_DATA) + "/sample_workbook.xls";

class DeveloperTools : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the box record after start-up makes each index into shown() count only the
        // boxes this test causes.
        ASSERT_TRUE(fixture.Start());
        fixture.boxes.Clear();
    }
    // Data builds a path inside the DataCabinet folder under the fixture's folder.
    std::string Data(const std::string& name) const { return fixture.folder.path() + "/DataCabinet/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Data(name)); }
    ProgramFixture fixture;
};

// The first Yes confirms the reset and the second confirms deleting the saved message sides. The
// 応募葉書 folder stays but is emptied. 370 bytes is one applicant record, since the sample test shows
// a record of ApplicantRecord::kSize ending in CR LF at offset 368. The field back at キャベツ and
// StartingUp at 0 show that the restart ran.
TEST_F(DeveloperTools, ResetDeletesTheDataAndStartsAgainAsOnAFirstRun) {
    WriteFileAtomically(Data("応募葉書/F0001.rtf"), "{\\rtf1 x}");
    forms().form1->Text7[1]->setText(QStringLiteral("changed"));
    fixture.boxes.QueueAnswer(kAnswerYes);
    fixture.boxes.QueueAnswer(kAnswerYes);
    forms().form93->Command6_Click();
    const auto& shown = fixture.boxes.shown();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(shown[2].text,
              QStringLiteral("応募実績DB.dat  応募者.dat  設定.Int    応募葉書\\  を削除しました。\rアプリを再起動します。"));
    EXPECT_FALSE(Exists("応募葉書/F0001.rtf"));
    EXPECT_TRUE(Exists("応募葉書"));
    EXPECT_EQ(ReadWholeFile(Data("応募実績DB.dat")).size(), 1229u);
    EXPECT_EQ(ReadWholeFile(Data("応募者.dat")).size(), 370u);
    EXPECT_EQ(forms().form1->Text7[1]->text(), QStringLiteral("キャベツ"));
    EXPECT_EQ(StartingUp, 0);
}

// Answering No to the second box keeps F0001.rtf. With the three data files gone, the third box
// reports the skip and the entries file is not made again. Answering No to the first box ends
// things after that single box.
TEST_F(DeveloperTools, ResetKeepsTheSavedMessageSidesOnNoAndSkipsWhenNothingIsThere) {
    WriteFileAtomically(Data("応募葉書/F0001.rtf"), "{\\rtf1 x}");
    fixture.boxes.QueueAnswer(kAnswerYes);
    fixture.boxes.QueueAnswer(kAnswerNo);
    forms().form93->Command6_Click();
    EXPECT_TRUE(Exists("応募葉書/F0001.rtf"));

    for (const char* file : {"応募実績DB.dat", "応募者.dat", "設定.int"}) std::filesystem::remove(Data(file));
    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerYes);
    fixture.boxes.QueueAnswer(kAnswerNo);
    forms().form93->Command6_Click();
    ASSERT_EQ(fixture.boxes.shown().size(), 3u);
    EXPECT_EQ(fixture.boxes.shown()[2].text, QStringLiteral("削除をスキップしました。"));
    EXPECT_FALSE(Exists("応募実績DB.dat"));  // no restart

    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerNo);
    forms().form93->Command6_Click();
    EXPECT_EQ(fixture.boxes.shown().size(), 1u);
}

// Makes a file impossible to delete for the length of a test: its folder without write rights,
// or, for a user whom rights do not stop, the file marked immutable. ok() is false where the
// system allows neither.
class UndeletableFile {
public:
    explicit UndeletableFile(const std::string& file) : file_(file), folder_(std::filesystem::path(file).parent_path()) {
        // geteuid decides the method. Any user other than root loses the right to remove entries
        // in the folder through mode 0555. Root, whom modes do not stop, gets the immutable flag
        // on the file instead.
        if (geteuid() != 0) {
            ok_ = chmod(folder_.c_str(), 0555) == 0;
            return;
        }
        immutable_ = true;
        ok_ = SetImmutable(true);
    }
    ~UndeletableFile() {
        // Undoes whichever change the constructor made: the flag is cleared or the folder gets
        // mode 0755 back, so the file can be removed after the test.
        if (immutable_)
            SetImmutable(false);
        else
            chmod(folder_.c_str(), 0755);
    }
    bool ok() const { return ok_; }

private:
    // Reads the current flags and changes only the immutable bit, keeping the others. It returns
    // false if open or either ioctl fails. The descriptor is closed whenever open succeeded.
    bool SetImmutable(bool on) {
        const int fd = open(file_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }
    std::string file_, folder_;
    bool immutable_ = false;
    bool ok_ = false;
};

// This test clicks through the window, with Frame2 shown and the settings page opened, rather than
// calling the handler. The locked file leaves its subfolder in place, so the third box is the
// error box and the fourth lists the three files without 応募葉書\.
TEST_F(DeveloperTools, ResetListsOnlyWhatItDeletedAndReportsAFolderItCouldNotRemove) {
    const std::string kept = Data("応募葉書/kept/F0001.rtf");
    std::filesystem::create_directories(Data("応募葉書/kept"));
    WriteFileAtomically(kept, "{\\rtf1 x}");
    UndeletableFile lock(kept);
    // Skips rather than fails where neither folder rights nor the immutable flag can be changed.
    if (!lock.ok()) GTEST_SKIP() << "this system cannot make a file undeletable here";
    forms().form93->Frame2->show();  // as in developer mode
    ClickAt(forms().mdiForm1->Label2[6]);  // 各種設定
    fixture.boxes.QueueAnswer(kAnswerYes);
    fixture.boxes.QueueAnswer(kAnswerYes);
    ClickAt(forms().form93->Command6);
    const auto& shown = fixture.boxes.shown();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[2].title, QStringLiteral("エラー発生表示"));
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("エラーの場所： Sub エラー発生 :  データ削除  \r")));
    EXPECT_EQ(shown[3].text, QStringLiteral("応募実績DB.dat  応募者.dat  設定.Int    を削除しました。\rアプリを再起動します。"));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(ReadWholeFile(Data("応募実績DB.dat")).size(), 1229u);  // the restart ran
}

// These helpers read a field of a fixed-width record at a byte offset. Fixed gives the expected
// bytes of a text field of the given width.
std::string Text(const std::string& record, int offset, int bytes) { return record.substr(offset, bytes); }
std::string Fixed(const char* utf8, int bytes) { return ToFixedCp932(utf8, bytes); }
float Single(const std::string& record, int offset) {
    float v;
    // memcpy copies the four bytes in the machine's byte order without needing aligned data.
    std::memcpy(&v, record.data() + offset, 4);
    return v;
}
std::int32_t Long(const std::string& record, int offset) {
    std::int32_t v;
    std::memcpy(&v, record.data() + offset, 4);
    return v;
}

// The workbook yields two entry records and one applicant record. Fields are checked at their byte
// offsets within each record.
TEST(SampleWorkbook, RowsBecomeRecordsByTheColumnTable) {
    const SampleFiles files = BuildSampleFiles(kSampleWorkbook);
    ASSERT_EQ(files.entries.size(), 2u * EntryRecord::kSize);
    const std::string first = files.entries.substr(0, EntryRecord::kSize);
    EXPECT_EQ(Text(first, 0, 40), Fixed("〒100-0001", 40));
    EXPECT_EQ(Single(first, 280), 12);
    EXPECT_EQ(Single(first, 308), 11);
    EXPECT_EQ(Single(first, 336), 5);
    EXPECT_EQ(Text(first, 628, 15), Fixed("2024/5/1", 15));  // entry dates stay as written
    // 25 copies of a two-character word plus one more character make 51 characters. In CP932 each
    // of these kanji takes two bytes, so the text fills the 102-byte field exactly.
    const std::string notes = QString(QStringLiteral("備考")).repeated(25).append(QStringLiteral("備")).toStdString();
    EXPECT_EQ(Text(first, 759, 102), ToCp932(notes));  // 120 characters cut to the field's 102 bytes
    // The expected date is worked out from a count of days after 1899-12-30, not written out, so
    // the check follows the same conversion.
    const QString day45000 = QDate(1899, 12, 30).addDays(45000).toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(Text(first, 1176, 15), Fixed(day45000.toUtf8(), 15));  // the save date from a day count
    EXPECT_EQ(Text(first, 1206, 15), Fixed("2024/08/01", 15));
    EXPECT_EQ(Long(first, 1221), 7);
    const std::string second = files.entries.substr(EntryRecord::kSize);
    // The second row's entry date is a bare number, and it is kept as the text "45000" rather than
    // turned into a date.
    EXPECT_EQ(Text(second, 628, 15), Fixed("45000", 15));
    EXPECT_EQ(Long(second, 1221), 2);  // 2.5: a half goes to the even one

    ASSERT_EQ(files.applicants.size(), static_cast<std::size_t>(ApplicantRecord::kSize));
    EXPECT_EQ(Text(files.applicants, 120, 40), Fixed("見本太郎", 40));
    EXPECT_EQ(Single(files.applicants, 280), 9.5f);
    EXPECT_EQ(Long(files.applicants, 364), 1);
    EXPECT_EQ(files.applicants.substr(368), "\r\n");
}

TEST_F(DeveloperTools, SampleLoadNeedsTheWorkbookAndRestartsFromTheRebuiltFiles) {
    // Without サンプルデータ.xls in DataCabinet, a single critical box addressed to the debug person is
    // shown and nothing else happens.
    forms().form93->Command8_Click();
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(fixture.boxes.shown()[0].text.startsWith(QStringLiteral("デバッグ担当者様\r  \r")));

    std::filesystem::copy_file(kSampleWorkbook, Data("サンプルデータ.xls"));
    const std::string settings = ReadWholeFile(Data("設定.int"));
    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerYes);
    forms().form93->Command8_Click();
    EXPECT_EQ(ReadWholeFile(Data("応募実績DB.dat")).size(), 2u * EntryRecord::kSize);
    // The settings file is byte-for-byte unchanged, so the sample load rebuilds only the data
    // files. The schedule's three rows are a header plus the two rebuilt entries.
    EXPECT_EQ(ReadWholeFile(Data("設定.int")), settings);
    EXPECT_EQ(forms().form1->Text7[1]->text(), QStringLiteral("電動自転車"));
    EXPECT_EQ(forms().form8->VSFlexGrid1->Rows(), 3);  // the schedule lists the rebuilt entries
    EXPECT_EQ(StartingUp, 0);
}

}  // namespace
}  // namespace tavelin
