// The template panel: keyword replacement, insertion with the sender block and its colours,
// the present and class filters, and the removal of the class hint.
#include <gtest/gtest.h>

#include <QTest>

#include "address_side/sender_screen.h"
#include "address_side/sender_screen.h"
#include "data/settings_file.h"
#include "message_side/comment_templates.h"
#include "message_side/message_side_fixture.h"
#include "platform/workbook_file.h"

namespace tavelin {

namespace {

// Tests the template panel on the message side. SetUp writes five templates into VSFlexGrid2, sets
// the global SenderBlock and puts 12 in form5's Text3[1], the size the sender block is later read
// at. Enter types a keyword into Text2 and presses Return, which replaces every "◯◯" in the grid.
// A click on a template composes it with the sender block in RichTextBox1, where Colours reads
// back each character's colour. TearDown clears SenderBlock so it does not carry into other tests.
class TemplatePanel : public MessageSide {
protected:
    void SetUp() override {
        MessageSide::SetUp();
        SaveWorkbook(TemplateFilePath(), kTemplateSheet,
                     {{"プレゼント", "コメントテンプレート"},
                      {"ゲーム", "◯◯〔景品名〕で遊ぶわが子の顔を見るのをイメージしています！〔笑〕"},
                      {"コスメ", "最新の◯◯〔景品名〕を試して是非お友達にも伝えてあげたいです！"},
                      {"スポーツ", "◯◯といえば、◯◯！　いつも信頼して使っています！"},
                      {"文具", "〕逆〔◯◯"},
                      {"旅行", "有効期限は◯年◯月です〔"}});
        ReloadTemplates();
        Settle();
        SenderBlock = QStringLiteral("〒100-0001\r\n  電動自転車店 ABC");
        forms().form5->Text3[1]->setText(QStringLiteral("12"));
    }
    void TearDown() override { SenderBlock.clear(); }
    FlexGrid& grid() { return *form2().VSFlexGrid2; }
    RichTextBox& box() { return *form2().RichTextBox1; }
    void Enter(const QString& keyword) {
        form2().Text2->setText(keyword);
        TypeKey(form2().Text2, Qt::Key_Return);
    }
    // One letter per character of the editor: k black, r red, b blue, B blue and bold.
    std::string Colours() {
        std::string out;
        const QString text = box().Text();
        for (int i = 0; i < text.size(); ++i) {
            // Each character is selected alone; a missing colour counts as black and missing bold
            // as not bold.
            box().SetSelStart(i);
            box().SetSelLength(1);
            const QColor colour = box().SelColor().value_or(QColor());
            const bool bold = box().SelBold().value_or(false);
            out += colour == QColor(255, 0, 0) ? 'r' : colour == QColor(0, 0, 255) ? (bold ? 'B' : 'b') : 'k';
        }
        return out;
    }
};

TEST_F(TemplatePanel, EnterRefusesABlankKeywordAndReplacesAfreshEachTime) {
    ReplacementTerm = "before";
    // Empty and spaces-only keywords both bring one critical box, leaving ReplacementTerm and the
    // grid untouched.
    for (const char* blank : {"", "  "}) {
        fixture.boxes.Clear();
        Enter(QString::fromUtf8(blank));
        ASSERT_EQ(fixture.boxes.shown().size(), 1u);
        EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("空白のキーワードは置換出来ません。\r  \r"));
        EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(ReplacementTerm, "before");
        EXPECT_TRUE(grid().Text(3, 2).startsWith(QStringLiteral("◯◯")));
    }
    Enter(QStringLiteral(" 電動 "));
    // The keyword is kept with its spaces; only "◯◯" pairs are replaced, so row 5's single "◯"
    // marks stay.
    EXPECT_EQ(ReplacementTerm, " 電動 ");
    EXPECT_EQ(grid().Text(3, 2), QStringLiteral(" 電動 といえば、 電動 ！　いつも信頼して使っています！"));
    EXPECT_EQ(grid().Text(5, 2), QStringLiteral("有効期限は◯年◯月です〔"));
    Enter(QStringLiteral("カメラ"));
    // Each Enter replaces from the original templates, so no trace of the previous keyword is
    // left.
    for (int r = 1; r < grid().Rows(); ++r) EXPECT_FALSE(grid().Text(r, 2).contains(QStringLiteral("電動"))) << r;
    EXPECT_EQ(grid().Text(2, 2), QStringLiteral("最新のカメラ〔景品名〕を試して是非お友達にも伝えてあげたいです！"));

    // Escape empties Text2 but keeps the replaced grid and the stored term.
    TypeKey(form2().Text2, Qt::Key_Escape);
    EXPECT_TRUE(form2().Text2->text().isEmpty());
    EXPECT_EQ(grid().Text(2, 2), QStringLiteral("最新のカメラ〔景品名〕を試して是非お友達にも伝えてあげたいです！"));
    EXPECT_EQ(ReplacementTerm, "カメラ");
}

TEST_F(TemplatePanel, AClickComposesTemplateAndSenderBlockInTheirColours) {
    form2().Text2->setText(QStringLiteral("電動自転車"));
    // No Enter was pressed; the click uses the keyword in Text2 as it stands.
    Mouse(grid(), "click", Inside(grid(), 2, 2));
    const QString text = QStringLiteral("最新の電動自転車〔景品名〕を試して是非お友達にも伝えてあげたいです！");
    EXPECT_EQ(box().Text(), text + QChar(13) + SenderBlock);
    // The selection covers the hint: 3 characters of "最新の" plus the 5-character keyword put it at
    // 8, and 〔景品名〕 is 5 long.
    EXPECT_EQ(box().SelStart(), 8);
    EXPECT_EQ(box().SelLength(), 5);
    EXPECT_EQ(box().SelText(), QStringLiteral("〔景品名〕"));
    const std::string template_ = "kkkrrrrrBBBBB" + std::string(text.size() - 13, 'k');
    // Template text is black, its keyword red and the hint bold blue; the joining CR is black. The
    // sender block is blue except its keyword, for example 13 blue characters before "電動自転車".
    EXPECT_EQ(Colours(), template_ + 'k' + std::string(13, 'b') + "rrrrr" + "bbbbb");
    box().SetSelStart(static_cast<int>(text.size()) + 1);
    box().SetSelLength(static_cast<int>(SenderBlock.size()));
    EXPECT_EQ(box().SelFontSize(), 12);
    // The clicked template cell is cyan and the present beside it white.
    EXPECT_EQ(grid().CellBackColor(2, 2), QColor(0, 255, 255));
    EXPECT_EQ(grid().CellBackColor(2, 1), QColor(255, 255, 255));

    // Letters of the keyword match in either case; a template without "〔" ends unselected.
    form2().Text2->setText(QStringLiteral("abc"));
    Mouse(grid(), "click", Inside(grid(), 3, 2));
    EXPECT_TRUE(box().Text().endsWith(QStringLiteral("店 ABC")));
    const std::string colours = Colours();
    // "abc" takes the place of both "◯◯": "rrr", "といえば、" as five black, "rrr", then a black "！".
    EXPECT_EQ(colours.substr(0, 12), "rrrkkkkkrrrk");
    // The sender block's "ABC" turns red, so the match ignores letter case.
    EXPECT_EQ(colours.substr(colours.size() - 4), "brrr");
    box().SetSelStart(0);  // Colours() moved the selection: compose again to read it
    Mouse(grid(), "click", Inside(grid(), 3, 2));
    EXPECT_EQ(box().SelStart(), 0);
    EXPECT_EQ(box().SelLength(), 0);
    // The cell clicked before goes back to white.
    EXPECT_EQ(grid().CellBackColor(2, 2), QColor(255, 255, 255));
}

// The selected hint is drawn blue on the screen while the editor does not have the focus.
TEST_F(TemplatePanel, TheSelectedHintIsDrawnInItsOwnColourWhileTheEditorIsUnfocused) {
    QTest::mouseClick(form2().Text2, Qt::LeftButton);
    QTest::keyClick(form2().Text2, Qt::Key_A, Qt::ControlModifier);
    // The keyword arrives through typed Japanese input, then Return, as a user would enter it.
    TypeJapanese(form2().Text2, QStringLiteral("電動自転車"));
    QTest::keyClick(form2().Text2, Qt::Key_Return);
    Mouse(grid(), "click", Inside(grid(), 2, 2));
    ASSERT_EQ(box().SelText(), QStringLiteral("〔景品名〕"));
    // Focus stays off the editor, so the check below covers the unfocused drawing of the
    // selection.
    ASSERT_NE(box().window()->focusWidget(), &box());
    // The hint at 8 of length 5 shows blue and the keyword at 3 red, while the first three
    // characters show black with no blue.
    EXPECT_GT(PixelsDrawnIn(box(), 8, 5, QColor(0, 0, 255)), 20);
    EXPECT_GT(PixelsDrawnIn(box(), 3, 5, QColor(255, 0, 0)), 20);
    EXPECT_EQ(PixelsDrawnIn(box(), 0, 3, QColor(0, 0, 255)), 0);
    EXPECT_GT(PixelsDrawnIn(box(), 0, 3, QColor(0, 0, 0)), 20);
}

TEST_F(TemplatePanel, RemovingTheClassHintTakesOnlyTheFirstAndBlackensTheFirstKeyword) {
    form2().Text2->setText(QStringLiteral("電動自転車"));
    Mouse(grid(), "click", Inside(grid(), 2, 2));
    // Check11 removes 〔景品名〕 and turns the template's keyword black.
    Press(form2().Check11);
    const QString text = QStringLiteral("最新の電動自転車を試して是非お友達にも伝えてあげたいです！");
    EXPECT_EQ(box().Text(), text + QChar(13) + SenderBlock);
    EXPECT_EQ(Colours(), std::string(text.size() + 1, 'k') + std::string(13, 'b') + "rrrrrbbbbb");  // the sender block's keyword stays red

    Mouse(grid(), "click", Inside(grid(), 1, 2));
    Press(form2().Check11);
    // Template 1 has two hints; only the first is removed and 〔笑〕 stays.
    EXPECT_TRUE(box().Text().startsWith(QStringLiteral("電動自転車で遊ぶわが子の顔を見るのをイメージしています！〔笑〕")));

    box().SetText(QStringLiteral("かっこのない文 電動自転車"));
    // Text without a bracket is left unchanged.
    Press(form2().Check11);
    EXPECT_EQ(box().Text(), QStringLiteral("かっこのない文 電動自転車"));
}

TEST_F(TemplatePanel, RightClicksOfferPresentsAndClassesThatFilterTheGrid) {
    // Row 3's present is made a second ゲーム, which List1 lists once.
    grid().SetText(3, 1, QStringLiteral("ゲーム"));
    Mouse(grid(), "press", Inside(grid(), 2, 1), Qt::RightButton);
    EXPECT_TRUE(form2().List1->isVisible());
    EXPECT_EQ(ListItems(form2().List1), (QStringList{"全表示", "ゲーム", "コスメ", "文具", "旅行"}));
    emit form2().List1->itemClicked(form2().List1->item(1));
    // ゲーム keeps the header and rows 1 and 3.
    EXPECT_EQ(ShownRows(grid()), (QList<int>{0, 1, 3}));
    EXPECT_FALSE(form2().List1->isVisible());

    Mouse(grid(), "press", Inside(grid(), 1, 2), Qt::RightButton);
    EXPECT_FALSE(form2().List1->isVisible());
    // A right press on a template cell hides List1 and offers List2, which lists 全表示, 〔なし〕 and
    // 〔景品名〕.
    EXPECT_EQ(ListItems(form2().List2), (QStringList{"全表示", "〔なし〕", "〔景品名〕"}));
    emit form2().List2->itemClicked(form2().List2->item(1));
    // 〔なし〕 keeps rows 3 and 5.
    EXPECT_EQ(ShownRows(grid()), (QList<int>{0, 3, 5}));
    // 〔笑〕 is not offered in List2, but choosing it by name still filters to row 1.
    form2().List2_Click(QStringLiteral("〔笑〕"));
    EXPECT_EQ(ShownRows(grid()), (QList<int>{0, 1}));
    form2().List2_Click(QStringLiteral("全表示"));
    EXPECT_EQ(ShownRows(grid()).size(), 6);

    form2().List2_Click(QStringLiteral("〔景品名〕"));
    // Check2 after a filter shows all six rows again.
    Press(form2().Check2);
    EXPECT_EQ(ShownRows(grid()).size(), 6);

    form2().List2->hide();
    // A Shift right press, a press in column 0 and a press on the header open neither list.
    Mouse(grid(), "press", Inside(grid(), 1, 2), Qt::RightButton, Qt::ShiftModifier);
    Mouse(grid(), "press", Inside(grid(), 1, 0), Qt::RightButton);
    Mouse(grid(), "press", Inside(grid(), 0, 2), Qt::RightButton);
    EXPECT_FALSE(form2().List1->isVisible());
    EXPECT_FALSE(form2().List2->isVisible());
}

}  // namespace
}  // namespace tavelin
