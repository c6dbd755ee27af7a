// The information page's two links and the tips page's sheet.
#include <gtest/gtest.h>

#include <QFile>

#include "app/forms.h"
#include "info/info_screen.h"
#include "info/tips_screen.h"
#include "platform/colours.h"
#include "platform/desktop.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

class InfoPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        // The desktop opener is replaced by one that records each URL and returns openerWorks, so
        // no outside program starts. TearDown puts back the default by passing nullptr.
        SetDesktopOpenerForTests([this](const QUrl& url) {
            opened.push_back(url);
            return openerWorks;
        });
        fixture.boxes.Clear();
    }
    void TearDown() override { SetDesktopOpenerForTests(nullptr); }
    // The manual is looked for at the top of the fixture's folder, not in DataCabinet.
    QString Manual() const { return QString::fromStdString(fixture.folder.path()) + "/【ユーザーマニュアル】Tavelin.pdf"; }
    ProgramFixture fixture;
    std::vector<QUrl> opened;
    bool openerWorks = true;
};

// With no manual, an Abort/Retry/Ignore box names the path and the opener is never called. An
// empty file is enough for the opener to get the local file. When the opener fails, a second box
// reports Res=31. After each click the link's colour is the same.
TEST_F(InfoPages, TheManualLinkReportsAMissingFileOrAFailedOpenerAndKeepsItsColour) {
    Form93& page = *forms().form93;
    const QColor colour = ForeColor(page.Label2);
    EXPECT_EQ(colour, QColor(165, 34, 50));
    page.Label2_Click();
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].buttons, MessageButtons::AbortRetryIgnore);
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("選択されたファイルにアクセス出来ません。\r  \r") + Manual() +
                  QStringLiteral("\r が存在しません。\r  \rお手数ですがファイル場所を確認して下さい。\r  \r処理を中止します\r  \r"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ForeColor(page.Label2), colour);

    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(Manual()).open(QIODevice::WriteOnly);
    page.Label2_Click();
    EXPECT_EQ(fixture.boxes.shown().size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), Manual());
    openerWorks = false;
    page.Label2_Click();
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    EXPECT_EQ(fixture.boxes.shown()[1].text, Manual() + QStringLiteral(" にアクセスができませんでした。   Res=31"));
    EXPECT_EQ(ForeColor(page.Label2), colour);
}

TEST_F(InfoPages, TheRegistrationLinkOpensThePageWithoutAWord) {
    forms().form93->Label1_Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), UserRegistrationUrl());
    EXPECT_TRUE(fixture.boxes.shown().empty());
}

// Fifteen rows are the header plus fourteen lines. Row 3 is blank, rows differ in height and font
// size, and no cell can be edited.
TEST_F(InfoPages, TheTipsSheetHoldsItsFourteenLines) {
    const FlexGrid& sheet = *forms().form94->VSFlexGrid1;
    EXPECT_EQ(sheet.Rows(), 15);
    EXPECT_EQ(sheet.Cols(), 2);
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("「ハガキ」は意外としっかり読まれています。"));
    EXPECT_EQ(sheet.Text(7, 1), QStringLiteral(" ～海外旅行のプレゼントだったら「パスポートの有効期限は、◯年◯月◯日です！」など"));
    EXPECT_TRUE(sheet.Text(3, 1).isEmpty());
    EXPECT_EQ(sheet.RowHeight(0), 150);
    EXPECT_EQ(sheet.RowHeight(3), 50);
    EXPECT_EQ(sheet.RowHeight(9), 500);
    EXPECT_EQ(sheet.CellFontSize(2, 1), 15);
    EXPECT_EQ(sheet.CellFontSize(4, 1), 14);
    EXPECT_EQ(sheet.Editable(), FlexEdit::None);
}

}  // namespace
}  // namespace tavelin
