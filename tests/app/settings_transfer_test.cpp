// Reading the settings file onto the screens and writing it from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings_transfer.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "data/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "support/data_screens.h"

namespace tavelin {
namespace {

// Each test gets its own DataScreens `s`, whose folder, forms and message-box recorder the
// settings read and write work on.
class SettingsTransfer : public ::testing::Test {
protected:
    std::string SettingsPath() const { return s.folder.path() + "/DataCabinet/設定.int"; }
    // The DataCabinet folder is made first because an ofstream cannot create folders; the text is
    // stored as CP932, the encoding the settings file is read in.
    void WriteSettings(const std::string& utf8) {
        std::filesystem::create_directories(s.folder.path() + "/DataCabinet");
        std::ofstream(SettingsPath(), std::ios::binary) << ToCp932(utf8);
    }
    // Splits the decoded file at each CR LF and drops anything after the last one, so a final line
    // without CR LF is not counted and the ten-line checks fail.
    std::vector<std::string> FileLines() {
        const std::string text = FromCp932(ReadWholeFile(SettingsPath()));
        std::vector<std::string> lines;
        // Each pass finds the next CR LF from `start`, keeps the text before it and moves `start`
        // past its two characters.
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    DataScreens s;
};

// Without a settings file the read writes ten default lines and puts the defaults on the screens:
// the three site names, the keyword, F0000.txt as the selected file, and 1 in both record-number
// boxes and the applicant label, all without a report.
TEST_F(SettingsTransfer, MissingFileIsWrittenWithDefaultsAndShown) {
    s.form2->RichTextBox1->setPlainText("old message");
    設定int_読込();
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4], "\"選択応募葉書\",\"F0000.txt\"");
    EXPECT_EQ(lines[5], "\"敬称\",1");
    EXPECT_EQ(s.form1->Label24[1]->text(), QStringLiteral("懸賞当確"));
    EXPECT_EQ(s.form1->Label24[2]->text(), QStringLiteral("プレゼント大王"));
    EXPECT_EQ(s.form1->Label24[3]->text(), "Lucky Dip");
    EXPECT_EQ(s.form2->Text2->text(), QStringLiteral("電動自転車"));
    EXPECT_EQ(s.form2->Label5->text(), "F0000.txt");
    EXPECT_EQ(s.form1->Text7[10]->text(), "1");
    EXPECT_EQ(s.form1->Text7[11]->text(), "1");
    EXPECT_EQ(s.form5->Label1->text(), "1");
    // The text typed into the message box before the read does not survive it.
    EXPECT_EQ(s.form2->RichTextBox1->toPlainText(), "");
    EXPECT_TRUE(s.boxes.shown().empty());
}

// 0 and -7 both become 1, an empty selected file leaves the label empty, and the ninth line's
// value reaches SiteButtonUrls[3], so the seventh to ninth lines fill the URLs by position
// whatever their names.
TEST_F(SettingsTransfer, RecordNumbersBelowOneReadAsOne) {
    WriteSettings("\"宛先\",0\r\n\"応募者\",-7\r\n\"置換用語\",\"kw\"\r\n\"予備\",\"\"\r\n\"選択応募葉書\",\"\"\r\n"
                  "\"敬称\",2\r\n\"a\",\"u\"\r\n\"b\",\"v\"\r\n\"c\",\"w\"\r\n\"保存時間\",\"t\"\r\n");
    設定int_読込();
    EXPECT_EQ(CurrentEntryNumber, 1);
    EXPECT_EQ(CurrentApplicantNumber, 1);
    EXPECT_EQ(s.form1->Text7[11]->text(), "1");
    EXPECT_EQ(s.form2->Label5->text(), "");
    EXPECT_EQ(SiteButtonUrls[3], "w");
}

// A file of three lines out of ten gives a single report with error 62 and leaves its bytes as
// they were; the three lines read are applied and the later ones keep their defaults, as site name
// 1 shows.
TEST_F(SettingsTransfer, FileThatEndsEarlyIsReportedOnceAndLeftAsItIs) {
    WriteSettings("\"宛先\",5\r\n\"応募者\",3\r\n\"置換用語\",\"kw\"\r\n");
    const std::string before = ReadWholeFile(SettingsPath());
    設定int_読込();
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_TRUE(s.boxes.shown()[0].text.contains(QStringLiteral("Sub 設定int_読込 :  2129   ")));
    EXPECT_TRUE(s.boxes.shown()[0].text.contains(QStringLiteral("エラー番号： 62")));
    EXPECT_EQ(ReadWholeFile(SettingsPath()), before);
    EXPECT_EQ(s.form1->Text7[10]->text(), "5");
    EXPECT_EQ(s.form1->Text7[11]->text(), "3");
    EXPECT_EQ(s.form2->Text2->text(), "kw");
    EXPECT_EQ(s.form1->Label24[1]->text(), QStringLiteral("懸賞当確"));
}

// While F0001.rtf is absent from PostcardFolder the message box is emptied; once it exists, the
// read loads it, so the box shows the RTF's plain text "loaded".
TEST_F(SettingsTransfer, SelectedMessageSideIsClearedUnlessItsFileExists) {
    WriteSettings("\"宛先\",1\r\n\"応募者\",1\r\n\"置換用語\",\"\"\r\n\"予備\",\"\"\r\n\"選択応募葉書\",\"F0001.rtf\"\r\n"
                  "\"敬称\",2\r\n\"a\",\"u\"\r\n\"b\",\"v\"\r\n\"c\",\"w\"\r\n\"保存時間\",\"t\"\r\n");
    s.form2->RichTextBox1->setPlainText("message");
    設定int_読込();
    EXPECT_EQ(s.form2->RichTextBox1->toPlainText(), "");
    std::filesystem::create_directories(PostcardFolder());
    std::ofstream(PostcardFolder() + "F0001.rtf") << "{\\rtf1 loaded}";
    s.form2->RichTextBox1->setPlainText("message");
    設定int_読込();
    EXPECT_EQ(s.form2->Label5->text(), "F0001.rtf");
    EXPECT_EQ(s.form2->RichTextBox1->toPlainText(), "loaded");
}

// The write takes its values from the screens: "12.5" becomes 12 and "13.5" becomes 14 (halves go
// to the even number), "" becomes 0 and " 8abc" becomes 8. The sixth line is 2 after a write,
// where the default file holds 1.
TEST_F(SettingsTransfer, WriteTakesTheScreensAndRoundsTheRecordNumbers) {
    std::filesystem::create_directories(s.folder.path() + "/DataCabinet");
    SetSharedSettings(DefaultSettings());
    s.form2->Text2->setText("自転車, 電動");
    s.form2->Label5->setText("F0012.rtf");
    const std::pair<const char*, const char*> numbers[] = {{"12.5", "12"}, {"13.5", "14"}, {"", "0"}, {" 8abc", "8"}};
    for (auto [box, written] : numbers) {
        s.form1->Text7[10]->setText(box);
        s.form1->Text7[11]->setText(box);
        設定int_書込();
        const std::vector<std::string> lines = FileLines();
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], "\"宛先\"," + std::string(written)) << box;
        EXPECT_EQ(lines[1], "\"応募者\"," + std::string(written)) << box;
        EXPECT_EQ(lines[5], "\"敬称\",2");
    }
    // Clearing the keyword before the read shows that its value, comma and space included, comes
    // back from the file.
    s.form2->Text2->clear();
    設定int_読込();
    EXPECT_EQ(s.form2->Text2->text(), QStringLiteral("自転車, 電動"));
    EXPECT_EQ(s.form2->Label5->text(), "F0012.rtf");
    EXPECT_TRUE(s.boxes.shown().empty());
}

// This test makes no DataCabinet folder, so the write gives one report at its own location with
// error 76.
TEST_F(SettingsTransfer, WriteIntoAMissingDataFolderIsReported) {
    設定int_書込();
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_TRUE(s.boxes.shown()[0].text.contains(QStringLiteral("Sub 設定int_書込 :  4317   ")));
    EXPECT_TRUE(s.boxes.shown()[0].text.contains(QStringLiteral("エラー番号： 76")));
}

}  // namespace
}  // namespace tavelin
