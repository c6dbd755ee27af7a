// The start-up over a settings file with a line that cannot be read: one report in Japanese,
// every other line in effect, the file untouched, and the exit writing what is in effect.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "data/entry_record.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "support/program_fixture.h"
#include "support/settings_lines.h"

namespace tavelin {
namespace {

class SettingsAtStartUp : public ::testing::Test {
protected:
    std::string Data(const std::string& name) const { return fixture.folder.path() + "/DataCabinet/" + name; }

    // A folder a user has worked in: two entries, each naming the applicant of its own number,
    // and two applicants beside the settings file.
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        fixture.program.reset();
        const std::string entry = ReadWholeFile(Data("応募実績DB.dat"));
        EntryRecord second = DecodeEntryRecords(entry).at(0);
        second.自分_Rec = 2;
        second.応募者DB_Rec = 2;
        WriteFileAtomically(Data("応募実績DB.dat"), entry + EncodeEntryRecord(second));
        const std::string applicant = ReadWholeFile(Data("応募者.dat"));
        WriteFileAtomically(Data("応募者.dat"), applicant + applicant);
    }

    std::vector<ShownMessage> Reports() const {
        std::vector<ShownMessage> reports;
        for (const ShownMessage& shown : fixture.boxes.shown())
            if (shown.title == QStringLiteral("エラー発生表示")) reports.push_back(shown);
        return reports;
    }

    // Closes the main window, answering Yes to the exit question.
    void ExitWithYes() {
        fixture.boxes.QueueAnswer(kAnswerYes);
        QCloseEvent event;
        QCoreApplication::sendEvent(&fixture.program->main(), &event);
        ASSERT_TRUE(event.isAccepted());
        fixture.program.reset();
    }

    ProgramFixture fixture;
};

// What the screens show of the settings: the entry and the applicant loaded, the message side's
// keyword and selected file, the site buttons.
SettingsValues Shown() {
    const Forms& f = forms();
    SettingsValues shown;
    shown.CurrentEntryNumber = f.form1->Text7[10]->text().toInt();
    shown.CurrentApplicantNumber = f.form5->Label1->text().toInt();
    shown.ReplacementTerm = f.form2->Text2->text().toStdString();
    shown.SelectedPostcardFile = f.form2->Label5->text().toStdString();
    for (int i = 1; i <= 3; ++i) shown.SiteButtonNames[i] = f.form1->Label24[i]->text().toStdString();
    return shown;
}

TEST_F(SettingsAtStartUp, ALineThatCannotBeReadTakesItsDefaultAndNothingIsWritten) {
    const std::string good = GoodSettingsFile();
    struct Case {
        const char* name;
        std::string bytes;
        std::initializer_list<int> defaulted;
        const char* report;  // the number and description lines of the error report
    } cases[] = {
        {"line 1", GoodSettingsFile({{1, "\"宛先\",abc"}}), {1},
         "　エラー番号： 13\r  \r　エラー内容： 型が一致しません。\r"},
        {"line 2", GoodSettingsFile({{2, "\"応募者\",99999999999"}}), {2},
         "　エラー番号： 6\r  \r　エラー内容： オーバーフローしました。\r"},
        {"line 5", GoodSettingsFile({{5, "\"選択応募葉書\",\"F0002.rtf"}}), {5},
         "　エラー番号： 62\r  \r　エラー内容： ファイルにこれ以上データがありません。\r"},
        {"line 9", GoodSettingsFile({{9, "\"ディップ\""}}), {9},
         "　エラー番号： 62\r  \r　エラー内容： ファイルにこれ以上データがありません。\r"},
        {"truncated", good.substr(0, good.find("https://b.ex") + 12), {8, 9},
         "　エラー番号： 62\r  \r　エラー内容： ファイルにこれ以上データがありません。\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileAtomically(Data("設定.int"), c.bytes);
        const auto before = fixture.Files();
        ASSERT_TRUE(fixture.Start());
        EXPECT_EQ(fixture.Files(), before);

        const std::vector<ShownMessage> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].text.contains(QStringLiteral("エラーの場所： Sub 設定int_読込 :  2129   \r")));
        EXPECT_TRUE(reports[0].text.contains(QString::fromUtf8(c.report))) << reports[0].text.toStdString();

        SettingsValues inEffect = GoodSettingsWithDefaults(c.defaulted);
        SettingsValues shown = Shown();
        shown.HonorificSetting = inEffect.HonorificSetting;
        shown.SiteButtonUrls = inEffect.SiteButtonUrls;  // not shown; checked in the exit's file
        EXPECT_EQ(FormatSettingsFile(shown, "t"), FormatSettingsFile(inEffect, "t"));

        ExitWithYes();
        inEffect.HonorificSetting = "2";  // as every write stores it
        // The exit writes the record-number boxes, which show the loaded entry's own number and
        // the applicant it names; entry n names applicant n here.
        inEffect.CurrentApplicantNumber = inEffect.CurrentEntryNumber;
        const SettingsRead written = ParseSettingsFile(ReadWholeFile(Data("設定.int")));
        EXPECT_FALSE(written.failure);
        EXPECT_EQ(FormatSettingsFile(written.values, "t"), FormatSettingsFile(inEffect, "t"));
        fixture.boxes.Clear();
    }
}

}  // namespace
}  // namespace tavelin
