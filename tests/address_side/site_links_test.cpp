// The contest screen's web links and the dialog that names the three contest-site links.
#include <gtest/gtest.h>

#include "address_side/contest_screen.h"
#include "address_side/site_button_dialog.h"
#include "app/forms.h"
#include "data/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/colours.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

// Each test starts the program and swaps the desktop opener for one that records URLs and reports
// success, so nothing is opened. TearDown clears the opener.
class SiteLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        SetDesktopOpenerForTests([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        fixture.boxes.Clear();
    }
    void TearDown() override { SetDesktopOpenerForTests(nullptr); }
    Form1& form1() { return *forms().form1; }
    // The settings file's raw bytes, to check what a save wrote or left.
    std::string Settings() const { return ReadWholeFile(fixture.folder.path() + "/DataCabinet/設定.int"); }
    ProgramFixture fixture;
    std::vector<QUrl> opened;
};

// A field of spaces alone shows nothing and opens nothing.
TEST_F(SiteLinks, TheContestPageOpensTrimmedAfterANoticeAndNothingOpensForBlanks) {
    form1().Text7[9]->setText(QStringLiteral("   "));
    emit form1().Check22->mouseDown(1, 0, 0, 0);
    EXPECT_TRUE(fixture.boxes.shown().empty());
    EXPECT_TRUE(opened.empty());

    // The URL is trimmed, a notice is shown first, then it is opened once. Quotes and the inner
    // space come back intact after percent-decoding.
    form1().Text7[9]->setText(QStringLiteral("  https://example.com/a?b=1&c=\"x y\"  "));
    emit form1().Check22->mouseDown(2, 0, 0, 0);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("指定のURLを起動します。インターネットエクスプローラが必要です。"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QUrl::fromPercentEncoding(opened[0].toEncoded()), QStringLiteral("https://example.com/a?b=1&c=\"x y\""));
}

// Only text starting with lower-case "http" opens. A double click on field 7 opens nothing even
// though field 8 holds a URL, and field 8's back colour is unchanged.
TEST_F(SiteLinks, NotesOpenOnlyWhenTheyBeginWithLowerCaseHttp) {
    form1().Text7[8]->setText(QStringLiteral("HTTPS://example.com/"));
    form1().Text7_DblClick(8);
    EXPECT_TRUE(opened.empty());
    form1().Text7[8]->setText(QStringLiteral("https://example.com/notes"));
    const QColor before = BackColor(form1().Text7[8]);
    form1().Text7_DblClick(7);
    EXPECT_TRUE(opened.empty());
    form1().Text7_DblClick(8);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://example.com/notes"));
    EXPECT_EQ(BackColor(form1().Text7[8]), before);
}

// Label24[1] opens SiteButtonUrls[1]. The dialog starts from the label's current name.
TEST_F(SiteLinks, TheDialogSavesNamesAndAddressesOnlyOnYes) {
    form1().Label24_MouseDown(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), SiteButtonUrls[1]);

    Form95& dialog = *forms().form95;
    form1().Label25_MouseDown();
    EXPECT_EQ(dialog.Text1[1]->text(), form1().Label24[1]->text());
    dialog.Text1[1]->setText(QStringLiteral("新しいサイト"));
    dialog.Text2[1]->setText(QStringLiteral("https://example.jp/new"));
    const std::string before = Settings();
    // Answering No leaves both the settings file and the label unchanged.
    fixture.boxes.QueueAnswer(kAnswerNo);
    emit dialog.Check5->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(Settings(), before);
    EXPECT_NE(form1().Label24[1]->text(), QStringLiteral("新しいサイト"));

    // Yes updates the label, writes the name and address as a quoted pair in CP932, and hides the
    // dialog.
    fixture.boxes.QueueAnswer(kAnswerYes);
    emit dialog.Check5->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(form1().Label24[1]->text(), QStringLiteral("新しいサイト"));
    EXPECT_NE(Settings().find(ToCp932("\"新しいサイト\",\"https://example.jp/new\"")), std::string::npos);
    EXPECT_TRUE(dialog.isHidden());

    // A fresh start reads the new name back from the settings file.
    fixture.program.reset();
    ASSERT_TRUE(fixture.Start());
    EXPECT_EQ(forms().form1->Label24[1]->text(), QStringLiteral("新しいサイト"));
}

}  // namespace
}  // namespace tavelin
