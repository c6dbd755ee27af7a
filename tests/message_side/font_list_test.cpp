// The user's font list, the message side's font boxes and the font loader.
#include <gtest/gtest.h>

#include "app/forms.h"
#include "message_side/font_list.h"
#include "message_side/font_loader.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

class FontList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        fixture.boxes.Clear();
    }
    std::string FontFile() const { return ReadWholeFile(fixture.folder.path() + "/DataCabinet/MyFont.csv"); }
    ProgramFixture fixture;
};

TEST_F(FontList, TheFirstStartWritesOnlyInstalledBuiltInNamesAndFillsTheSizes) {
    const QStringList installed = InstalledFontNames();
    for (const QString& name : ReadFontList()) EXPECT_TRUE(installed.contains(name)) << name.toStdString();
    for (const QString& name : installed) EXPECT_FALSE(name.startsWith(QLatin1Char('@')));
    const QComboBox& sizes = *forms().form2->Combo2;
    ASSERT_EQ(sizes.count(), 33);
    EXPECT_EQ(sizes.itemText(0), QStringLiteral("8"));
    EXPECT_EQ(sizes.itemText(10), QStringLiteral("28"));
    EXPECT_EQ(sizes.itemText(11), QStringLiteral("30"));
    EXPECT_EQ(sizes.itemText(32), QStringLiteral("156"));
    EXPECT_EQ(sizes.currentText(), QStringLiteral("10"));
}

TEST_F(FontList, TheFileIsReadAsWrittenAndNamesNotInstalledStayListed) {
    WriteFontList({QStringLiteral("Meiryo UI"), QStringLiteral("ＭＳ Ｐゴシック")});
    EXPECT_EQ(FontFile(), ToCp932("\"Meiryo UI\"\r\n\"ＭＳ Ｐゴシック\"\r\n"));
    LoadFontLists();
    const QComboBox& names = *forms().form2->Combo1;
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.currentText(), QStringLiteral("Meiryo UI"));
}

TEST_F(FontList, TheLoaderTicksTheChosenFontsAndSavesTheTickedOnes) {
    const QStringList installed = InstalledFontNames();
    ASSERT_FALSE(installed.isEmpty());
    WriteFontList({installed.first(), QStringLiteral("Not Installed")});
    emit forms().form2->Check14->mouseDown(1, 0, 0, 0);
    Form90& loader = *forms().form90;
    EXPECT_EQ(FontListReady, 1);
    ASSERT_EQ(loader.List1->count(), installed.size());
    EXPECT_EQ(loader.List1->item(0)->checkState(), Qt::Checked);
    ASSERT_EQ(loader.List2->count(), 1);

    loader.List1->setCurrentRow(0);
    loader.List1_Click();
    loader.RichTextBox1->SetSelStart(0);
    loader.RichTextBox1->SetSelLength(5);
    EXPECT_EQ(loader.RichTextBox1->SelFontName(), installed.first());
    EXPECT_EQ(loader.RichTextBox1->SelFontSize(), 11);

    for (int i = 0; i < loader.List1->count(); ++i) loader.List1->item(i)->setCheckState(Qt::Unchecked);
    emit loader.Check3->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(FontFile(), "");
    EXPECT_EQ(forms().form2->Combo1->count(), 0);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("フォントが選択されていませんので\r  \r１つは選択してください。\r  \r"));

    if (installed.size() >= 2) {
        loader.List1->item(1)->setCheckState(Qt::Checked);
        loader.List1->item(0)->setCheckState(Qt::Checked);
        emit loader.Check3->mouseDown(1, 0, 0, 0);
        EXPECT_EQ(ReadFontList(), (QStringList{installed[0], installed[1]}));  // the system's order
    }
}

}  // namespace
}  // namespace tavelin
