// The user's font list, the message side's font boxes and the font loader.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/fonts.h"
#include "app/forms.h"
#include "message_side/font_list.h"
#include "message_side/font_loader.h"
#include "message_side/message_screen.h"
#include "message_side/message_side_fixture.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

// Tests the font list file DataCabinet/MyFont.csv, the name and size boxes it fills, and the font
// loader Form90. Unlike MessageSide, this fixture starts the program without opening the message
// page. FontFile reads the file's raw bytes, so expectations are encoded with ToCp932 before they
// are compared. The tests either call the list functions directly or press buttons, and then check
// the file, the two boxes and the loader's lists.
class FontList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        // The message boxes from the start are cleared, so later counts see only the test's own.
        fixture.boxes.Clear();
    }
    std::string FontFile() const { return ReadWholeFile(fixture.folder.path() + "/DataCabinet/MyFont.csv"); }
    ProgramFixture fixture;
};

TEST_F(FontList, TheFirstStartListsTheJapaneseNamesThatRenderAndFillsTheSizes) {
    // With the Japanese Noto fonts installed, the Windows Japanese names draw through them.
    const QStringList names = ReadFontList();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QStringLiteral("Meiryo UI"));
    EXPECT_TRUE(names.contains(QStringLiteral("ＭＳ Ｐ明朝")));
    // "System" is left out of the list.
    EXPECT_FALSE(names.contains(QStringLiteral("System")));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Each listed name must draw with an installed family and hold a glyph for 感, so every
        // listed name really renders Japanese text.
        EXPECT_TRUE(InstalledFontFamilies().contains(PlainFamilyName(QFontInfo(QFont(name)).family())));
        EXPECT_TRUE(QFontMetrics(QFont(name)).inFont(QChar(u'感')));
    }
    const QComboBox& fonts = *forms().form2->Combo1;
    ASSERT_EQ(fonts.count(), names.size());
    EXPECT_EQ(fonts.currentText(), QStringLiteral("Meiryo UI"));

    const QComboBox& sizes = *forms().form2->Combo2;
    // 33 sizes from 8 to 156, where the step widens after 28, and 10 is selected by default.
    ASSERT_EQ(sizes.count(), 33);
    EXPECT_EQ(sizes.itemText(0), QStringLiteral("8"));
    EXPECT_EQ(sizes.itemText(10), QStringLiteral("28"));
    EXPECT_EQ(sizes.itemText(11), QStringLiteral("30"));
    EXPECT_EQ(sizes.itemText(32), QStringLiteral("156"));
    EXPECT_EQ(sizes.currentText(), QStringLiteral("10"));
}

TEST_F(FontList, TheFileIsReadAsWrittenAndNamesNotInstalledStayListed) {
    WriteFontList({QStringLiteral("Meiryo UI"), QStringLiteral("ＭＳ Ｐゴシック")});
    // Each name is written quoted, followed by CRLF, in CP932.
    EXPECT_EQ(FontFile(), ToCp932("\"Meiryo UI\"\r\n\"ＭＳ Ｐゴシック\"\r\n"));
    LoadFontLists();
    const QComboBox& names = *forms().form2->Combo1;
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.currentText(), QStringLiteral("Meiryo UI"));
}

TEST_F(FontList, TheNameBoxShowsOnlyMeiryoUiAndOtherwiseStaysEmpty) {
    WriteFontList({QStringLiteral("Liberation Serif"), QStringLiteral("Beta")});
    // The program is restarted so that its start reads the list written above.
    fixture.program.reset();
    ASSERT_TRUE(fixture.Start());
    Form2& form2 = *forms().form2;
    EXPECT_EQ(form2.Combo1->count(), 2);
    // Neither listed name is "Meiryo UI", so the name box starts with no text.
    EXPECT_EQ(form2.Combo1->currentText(), QString());

    // "装飾" with the empty box leaves the text's font alone.
    form2.RichTextBox1->SetText(QStringLiteral("本文"));
    form2.RichTextBox1->SetSelLength(2);
    QTest::mousePress(form2.Check7, Qt::LeftButton);
    // Check7 with the empty box leaves the text in its default font, Meiryo UI.
    EXPECT_EQ(form2.RichTextBox1->SelFontName(), QStringLiteral("Meiryo UI"));
}

// The loader offers each font once by a name the font system draws it with: an installed
// family by its plain name, or a Windows Japanese name drawn with an installed Japanese font.
TEST_F(FontList, TheLoaderOffersPlainFamilyNamesAndSavesThemAsOffered) {
    // Check14 opens the font loader.
    QTest::mousePress(forms().form2->Check14, Qt::LeftButton);
    Form90& loader = *forms().form90;
    QStringList offered;
    for (int i = 0; i < loader.List1->count(); ++i) offered << loader.List1->item(i)->text();
    // removeDuplicates returns how many entries it removed, so 0 means that each name is offered
    // once.
    EXPECT_EQ(offered.removeDuplicates(), 0);
    const QStringList families = InstalledFontFamilies();
    for (const QString& name : offered) {
        SCOPED_TRACE(name.toStdString());
        const QString drawnWith = PlainFamilyName(QFontInfo(QFont(name)).family());
        // The family that each offered name draws with is itself offered.
        EXPECT_TRUE(offered.contains(drawnWith));
        if (drawnWith != name) {
            EXPECT_TRUE(QFontMetrics(QFont(name)).inFont(QChar(u'感')));
        }
        // No offered name carries a bracketed foundry.
        EXPECT_FALSE(name.contains(QStringLiteral(" [")));
    }

    // A family the font database lists with its foundry, when this machine has one.
    QString chosen = families.last();
    for (const QString& listed : QFontDatabase::families())
        if (listed != PlainFamilyName(listed) && families.contains(PlainFamilyName(listed))) chosen = PlainFamilyName(listed);
    QListWidgetItem* item = loader.List1->findItems(chosen, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    // The item is scrolled into view so that the click lands on it, and Space then ticks it.
    loader.List1->scrollToItem(item);
    QTest::mouseClick(loader.List1->viewport(), Qt::LeftButton, {}, loader.List1->visualItemRect(item).center());
    QTest::keyClick(loader.List1, Qt::Key_Space);
    ASSERT_EQ(item->checkState(), Qt::Checked);
    // Check3 saves the ticked names, so the file must hold the plain name, quoted and in CP932,
    // and the name box must list it.
    QTest::mousePress(loader.Check3, Qt::LeftButton);
    EXPECT_TRUE(FontFile().find(ToCp932("\"" + chosen.toStdString() + "\"\r\n")) != std::string::npos) << FontFile();
    EXPECT_GE(forms().form2->Combo1->findText(chosen), 0);
}

// What "標準の装飾" names is what another word processor reads back from the saved side.
TEST_F(FontList, AStandardDecoratedSideKeepsItsFontNameInAnotherWordProcessor) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The test is skipped on a machine without LibreOffice.
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    QTest::mouseClick(fixture.program->main().Label2[2], Qt::LeftButton);  // the message side, to type in
    Form2& form2 = *forms().form2;
    form2.RichTextBox1->setFocus();
    TypeJapanese(form2.RichTextBox1, QStringLiteral("感想"));
    QTest::keyClicks(form2.RichTextBox1, QStringLiteral(" abc"));
    QTest::mousePress(form2.Check13, Qt::LeftButton);
    QTest::mousePress(form2.Check9[3], Qt::LeftButton);
    // The answer to the save question is queued before the save button is pressed.
    fixture.boxes.QueueAnswer(kAnswerYes);
    QTest::mousePress(form2.Check16[1], Qt::LeftButton);
    const QString saved = QString::fromStdString(fixture.folder.path() + "/DataCabinet/応募葉書/F0001.rtf");
    ASSERT_TRUE(QFileInfo::exists(saved));

    QTemporaryDir out;
    QProcess convert;
    // The conversion uses its own profile in the temporary folder, apart from any user profile.
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://") + out.path() + QStringLiteral("/profile"),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
                           QStringLiteral("--outdir"), out.path(), saved});
    // The conversion may take up to 180 seconds.
    ASSERT_TRUE(convert.waitForFinished(180000));
    QFile document(out.path() + QStringLiteral("/F0001.fodt"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << convert.readAllStandardError().toStdString();
    const QString xml = QString::fromUtf8(document.readAll());
    // The converted document must declare Meiryo UI as a font face and also use it as a font name.
    EXPECT_TRUE(xml.contains(QStringLiteral("<style:font-face style:name=\"Meiryo UI\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("style:font-name=\"Meiryo UI\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("感想 abc")));
}

TEST_F(FontList, TheLoaderTicksTheChosenFontsAndSavesTheTickedOnes) {
    const QStringList installed = InstalledFontNames();
    ASSERT_FALSE(installed.isEmpty());
    WriteFontList({installed.first(), QStringLiteral("Not Installed")});
    // mouseDown is emitted directly, with the arguments of a left press.
    emit forms().form2->Check14->mouseDown(1, 0, 0, 0);
    Form90& loader = *forms().form90;
    EXPECT_EQ(FontListReady, 1);
    ASSERT_EQ(loader.List1->count(), installed.size());
    // The installed name taken from the file comes up ticked in the loader.
    EXPECT_EQ(loader.List1->item(0)->checkState(), Qt::Checked);
    ASSERT_EQ(loader.List2->count(), 1);

    loader.List1->setCurrentRow(0);
    // List1_Click is called by hand because setCurrentRow does not run it, and the sample then
    // shows the row's font at size 11.
    loader.List1_Click();
    loader.RichTextBox1->SetSelStart(0);
    loader.RichTextBox1->SetSelLength(5);
    EXPECT_EQ(loader.RichTextBox1->SelFontName(), installed.first());
    EXPECT_EQ(loader.RichTextBox1->SelFontSize(), 11);

    for (int i = 0; i < loader.List1->count(); ++i) loader.List1->item(i)->setCheckState(Qt::Unchecked);
    // Saving with nothing ticked empties the file and the name box and shows exactly one message.
    emit loader.Check3->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(FontFile(), "");
    EXPECT_EQ(forms().form2->Combo1->count(), 0);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("フォントが選択されていませんので\r  \r１つは選択してください。\r  \r"));

    if (installed.size() >= 2) {
        // Ticked in the order 1 then 0, the names are still saved in the system's order.
        loader.List1->item(1)->setCheckState(Qt::Checked);
        loader.List1->item(0)->setCheckState(Qt::Checked);
        emit loader.Check3->mouseDown(1, 0, 0, 0);
        EXPECT_EQ(ReadFontList(), (QStringList{installed[0], installed[1]}));  // the system's order
    }
}

}  // namespace
}  // namespace tavelin
