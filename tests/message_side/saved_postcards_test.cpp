// Saved message sides: the new and the overwriting save with their refusals, the file pair and
// its one-line twin, the list newest first with its search, the load from the list and the
// offer to delete a pair whose rich text does not load.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/app_state.h"
#include "data/settings_file.h"
#include "message_side/message_side_fixture.h"
#include "message_side/saved_postcards.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/rtf_codec.h"

namespace tavelin {
namespace {

// Exercises saving, listing and loading message sides through the shared MessageSide fixture. Each
// test writes rich-text and plain-text pairs into the postcard folder, then presses the save
// checkboxes, opens the list or clicks its rows. It checks the files, the name label Label5, the
// settings file and the message boxes the fixture records. A bare Press lets the question it
// raises go ahead, as the first test's write shows, while Press with kAnswerNo refuses it.
// WritePair builds pairs the way a save does and sets the twin's file time, because the list
// orders and stamps rows by that time.
class SavedPostcards : public MessageSide {
protected:
    RichTextBox& box() { return *form2().RichTextBox1; }
    FlexGrid& list() { return *form2().VSFlexGrid1; }
    bool Exists(const char* name) const { return std::filesystem::exists(PostcardPath(name)); }
    // The twin is read as CP932 bytes and decoded, so comparisons are against the one-line text a
    // save writes.
    std::string Twin(const char* name) const { return FromCp932(ReadWholeFile(PostcardPath(name))); }
    // A pair as a save writes it, with the twin's file time set.
    void WritePair(int number, const QString& text, const QDateTime& time) {
        // Four-digit zero padding, so number 7 gives "F0007" and 9999 is the largest that fits.
        const std::string name = QStringLiteral("F%1").arg(number, 4, 10, QChar('0')).toStdString();
        RichTextBox pair;
        pair.SetText(text);
        // The same box is saved twice, first as rich text and then, with false, as the plain twin.
        pair.SaveFile(QString::fromStdString(PostcardPath((name + ".rtf").c_str())));
        pair.SaveFile(QString::fromStdString(PostcardPath((name + ".txt").c_str())), false);
        // The twin is opened read-write so its modification time can be set; the list's order and
        // TimeStamp column come from this time.
        QFile twin(QString::fromStdString(PostcardPath((name + ".txt").c_str())));
        ASSERT_TRUE(twin.open(QIODevice::ReadWrite));
        ASSERT_TRUE(twin.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QStringList Column(int col) {
        QStringList texts;
        // Row 0 is the header, so only data rows are collected.
        for (int r = 1; r < list().Rows(); ++r) texts << list().Text(r, col);
        return texts;
    }
};

TEST_F(SavedPostcards, NewSaveWritesThePairAndTheSettingsAndListsIt) {
    box().SetText(QStringLiteral("ab cd\r\nef"));
    // Answering no writes nothing and leaves the label at its default "F0000.txt".
    Press(form2().Check16[1], kAnswerNo);
    EXPECT_FALSE(Exists("F0001.rtf"));
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0000.txt"));

    Press(form2().Check16[1]);
    // One box only: the confirmation, with nothing after it on success.
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("現在表示されている応募内容を新規に保存します。\r  \r以前保存したデータとの重複検査機能はありません。\r  \r"
                             "この保存を実行しますか?\r  \r"));
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Question);
    // Reloading the rich file proves the text survives the round trip.
    RichTextBox reread;
    reread.LoadFile(QString::fromStdString(PostcardPath("F0001.rtf")));
    EXPECT_EQ(reread.Text(), box().Text());
    // In the twin the space is dropped and the line break becomes two spaces: "ab cd\r\nef" gives
    // "abcd  ef".
    EXPECT_EQ(Twin("F0001.txt"), "abcd  ef");
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0001.rtf"));
    // The selected name is remembered in the settings file as a quoted pair ending in CRLF.
    const std::string settings = FromCp932(ReadWholeFile(fixture.folder.path() + "/DataCabinet/設定.int"));
    EXPECT_NE(settings.find("\"選択応募葉書\",\"F0001.rtf\"\r\n"), std::string::npos);
    // The list gains one row, with the one-line text in column 1 and the twin's name in column 2.
    EXPECT_EQ(Column(1), QStringList{"abcd  ef"});
    EXPECT_EQ(Column(2), QStringList{"F0001.txt"});

    // The overwriting save asks, then replaces the pair on the label.
    box().SetText(QStringLiteral("changed"));
    // A refused overwrite leaves the old twin as it was.
    Press(form2().Check16[2], kAnswerNo);
    EXPECT_EQ(Twin("F0001.txt"), "abcd  ef");
    Press(form2().Check16[2]);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("現在表示されている応募内容を上書保存します。\r  \r実行しますか?\r  \r"));
    EXPECT_EQ(Twin("F0001.txt"), "changed");
    // The overwrite reuses the label's name instead of taking the next free number.
    EXPECT_FALSE(Exists("F0002.rtf"));
}

// Numbers 1 and 3 hold full pairs and 2 holds only a stray twin, so the new save takes 2 and
// replaces that twin.
TEST_F(SavedPostcards, NewSaveTakesTheLowestFreeNumberAndOverwritesOnlyAStrayTwin) {
    const QDateTime time = QDateTime::currentDateTime();
    WritePair(1, QStringLiteral("one"), time);
    WritePair(3, QStringLiteral("three"), time);
    WriteFileAtomically(PostcardPath("F0002.txt"), "stray");
    box().SetText(QStringLiteral("two"));
    Press(form2().Check16[1]);
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0002.rtf"));
    EXPECT_EQ(Twin("F0002.txt"), "two");
    EXPECT_EQ(Twin("F0001.txt"), "one");
    EXPECT_EQ(Twin("F0003.txt"), "three");
    // With 1 to 3 now taken, the next name is F0004, returned as a full path.
    EXPECT_EQ(NextPostcardFileName(), QString::fromStdString(PostcardPath("F0004.rtf")));
}

TEST_F(SavedPostcards, WithEveryNumberTakenANewSaveWritesNothingAndSaysSo) {
    // An empty F0001.rtf to F9999.rtf leaves no number free.
    for (int n = 1; n <= 9999; ++n)
        std::ofstream(PostcardPath(QStringLiteral("F%1.rtf").arg(n, 4, 10, QChar('0')).toUtf8().constData()));
    const auto before = fixture.Files();
    box().SetText(QStringLiteral("text"));
    Press(form2().Check16[1]);
    // The second box, after the confirmation, is the critical refusal; the label and the folder
    // stay unchanged.
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    EXPECT_EQ(fixture.boxes.shown()[1].icon, MessageIcon::Critical);
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0000.txt"));
    EXPECT_EQ(fixture.Files(), before);
}

TEST_F(SavedPostcards, AFailedWriteIsReportedAndTheProgramGoesOn) {
    // PostcardPath("") ends with a separator, which substr strips, so a plain file takes the
    // folder's place and the write fails.
    std::filesystem::remove_all(PostcardPath(""));
    WriteFileAtomically(PostcardPath("").substr(0, PostcardPath("").size() - 1), "a file in the folder's place");
    box().SetText(QStringLiteral("text"));
    Press(form2().Check16[1]);
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    // The error box names the routine and a number, and the label stays at the default so the
    // program carries on unsaved.
    EXPECT_TRUE(fixture.boxes.shown()[1].text.contains(QStringLiteral("Sub Check16_MouseDown :  2236   ")));
    EXPECT_EQ(fixture.boxes.shown()[1].title, QStringLiteral("エラー発生表示"));
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0000.txt"));
}

TEST_F(SavedPostcards, RefusalsWriteNothing) {
    const auto before = fixture.Files();
    box().SetText(QStringLiteral("text"));
    Press(form2().Check16[2]);  // the label still holds the default name
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("ファイル名が未取得のため、修正保存出来ません。"));
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::None);
    // The list still holds only its header row.
    EXPECT_EQ(list().Rows(), 1);

    // Empty text is refused by both buttons with a single critical box, before any confirmation is
    // asked.
    box().SetText(QString());
    for (int i : {1, 2}) {
        Press(form2().Check16[i]);
        ASSERT_EQ(fixture.boxes.shown().size(), 1u);
        EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("空白のデータは保存/修正保存出来ません。\r  \r処理を中止します。\r  \r"));
        EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Critical);
    }
    fixture.boxes.Clear();
    // Listing an empty folder shows a single notice instead of a list.
    ListSavedPostcards();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("保存されている応募葉書データはありません。\r  \r懸賞応募画面でハガキ裏面を保存してください。\r  \r")});
    EXPECT_EQ(fixture.Files(), before);
}

TEST_F(SavedPostcards, TheListIsNewestFirstAndSearchesNormalisedText) {
    // The twins' times make F0002 newest, then F0003, then F0001, whatever the file numbers.
    WritePair(1, QStringLiteral("ABC old"), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    WritePair(2, QStringLiteral("new"), QDateTime(QDate(2024, 1, 5), QTime(10, 0, 0)));
    WritePair(3, QStringLiteral("middle abc"), QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)));
    // Opening the list shows Frame1 in place of Frame2.
    form2().Label10_Click(2);
    EXPECT_TRUE(form2().Frame1->isVisible());
    EXPECT_FALSE(form2().Frame2->isVisible());
    // Column 0 numbers rows in display order, not by file number.
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(2), (QStringList{"F0002.txt", "F0003.txt", "F0001.txt"}));
    // Timestamps are shown as yyyy/MM/dd HH:mm:ss, and the twin's name column is hidden.
    EXPECT_EQ(list().Text(1, 3), QStringLiteral("2024/01/05 10:00:00"));
    EXPECT_EQ(list().Text(0, 3), QStringLiteral("TimeStamp"));
    EXPECT_TRUE(list().ColHidden(2));

    // The full-width "ａｂｃ" matches both "ABC old" (row 3) and "middle abc" (row 2), so the search
    // ignores width and letter case.
    form2().検索箱1->setText(QStringLiteral("ａｂｃ"));
    TypeKey(form2().検索箱1, Qt::Key_Return);
    EXPECT_EQ(ShownRows(list()), (QList<int>{0, 2, 3}));
    // Escape empties the search box but leaves the filter on until 再表示1 restores all rows.
    TypeKey(form2().検索箱1, Qt::Key_Escape);
    EXPECT_TRUE(form2().検索箱1->text().isEmpty());
    EXPECT_EQ(ShownRows(list()), (QList<int>{0, 2, 3}));
    form2().再表示1->click();
    EXPECT_EQ(ShownRows(list()), (QList<int>{0, 1, 2, 3}));
    form2().検索箱1->setText(QStringLiteral("new"));
    form2().単純検索->click();
    EXPECT_EQ(ShownRows(list()), (QList<int>{0, 1}));
    form2().検索箱1->clear();
    // A simple search with an empty box shows every row again.
    form2().単純検索->click();
    EXPECT_EQ(ShownRows(list()), (QList<int>{0, 1, 2, 3}));

    // Check12[1] goes back from the list to Frame2.
    emit form2().Check12[1]->mouseDown(1, 0, 0, 0);
    EXPECT_TRUE(form2().Frame2->isVisible());
    EXPECT_FALSE(form2().Frame1->isVisible());
}

TEST_F(SavedPostcards, AClickLoadsAPairAndOffersToDeleteOneThatIsNotRichText) {
    const QDateTime time = QDateTime::currentDateTime();
    WritePair(1, QStringLiteral("hello"), time);
    // The times make the list order 1, 2, 3; F0002's rich file is then replaced by plain text, and
    // F0003 keeps only its twin.
    WritePair(2, QStringLiteral("broken"), time.addSecs(-60));
    WriteFileAtomically(PostcardPath("F0002.rtf"), "plain text, not rich text");
    WritePair(3, QStringLiteral("twin only"), time.addSecs(-120));
    std::filesystem::remove(PostcardPath("F0003.rtf"));
    form2().Label10_Click(2);
    Settle();
    ASSERT_EQ(Column(2), (QStringList{"F0001.txt", "F0002.txt", "F0003.txt"}));

    Mouse(list(), "press", Inside(list(), 1, 1));
    EXPECT_EQ(box().Text(), QStringLiteral("hello"));
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0001.rtf"));
    // A load sets the label and SelectedPostcardFile, and marks the clicked cell cyan.
    EXPECT_EQ(SelectedPostcardFile, "F0001.rtf");
    EXPECT_EQ(list().CellBackColor(1, 1), QColor(0, 255, 255));

    // Row 3 has no rich file: the label takes its name, but the box keeps the earlier text and the
    // previous highlight goes back to white.
    Mouse(list(), "press", Inside(list(), 3, 1));
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("F0003.rtf"));
    EXPECT_EQ(box().Text(), QStringLiteral("hello"));
    EXPECT_EQ(list().CellBackColor(1, 1), QColor(255, 255, 255));

    fixture.boxes.Clear();
    // Answering no to the offer keeps the broken pair; the yes below deletes both of its files and
    // leaves every other file and the box text alone.
    fixture.boxes.QueueAnswer(kAnswerNo);
    Mouse(list(), "press", Inside(list(), 2, 1));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral(
                           "リッチテキストのファイルの読込に\r  \r失敗しました。　適合しないアプリで読込・保存された\r  \r"
                           "可能性があります。\r  \rこのファイルを削除しますか？\r  \r")});
    EXPECT_TRUE(Exists("F0002.rtf"));
    fixture.boxes.QueueAnswer(kAnswerYes);
    Mouse(list(), "press", Inside(list(), 2, 1));
    EXPECT_FALSE(Exists("F0002.rtf"));
    EXPECT_FALSE(Exists("F0002.txt"));
    EXPECT_TRUE(Exists("F0001.txt"));
    EXPECT_EQ(box().Text(), QStringLiteral("hello"));
}

// A side the user copied in under a name of their own is listed, loaded, saved over and
// remembered like the program's own.
TEST_F(SavedPostcards, ASideUnderAnyNameIsListedLoadedSavedOverAndRemembered) {
    const QDateTime time = QDateTime::currentDateTime();
    // Names are taken as they are: memo is newer, so it comes first, and memo.doc is not listed
    // because it is not a pair.
    WritePair(1, QStringLiteral("own"), time.addSecs(-60));
    RichTextBox memo;
    memo.SetText(QStringLiteral("memo side"));
    memo.SaveFile(QString::fromStdString(PostcardPath("memo.rtf")));
    memo.SaveFile(QString::fromStdString(PostcardPath("memo.txt")), false);
    WriteFileAtomically(PostcardPath("memo.doc"), "not listed");
    QTest::mouseClick(form2().Label10[2], Qt::LeftButton);
    Settle();
    ASSERT_EQ(Column(2), (QStringList{"memo.txt", "F0001.txt"}));
    EXPECT_EQ(list().Text(1, 1), QStringLiteral("memo side"));

    Mouse(list(), "press", Inside(list(), 1, 1));
    EXPECT_EQ(box().Text(), QStringLiteral("memo side"));
    EXPECT_EQ(form2().Label5->text(), QStringLiteral("memo.rtf"));
    box().SetText(QStringLiteral("memo changed"));
    fixture.boxes.QueueAnswer(kAnswerYes);
    // The overwrite writes to memo's pair, not to a new number.
    QTest::mousePress(form2().Check16[2], Qt::LeftButton);
    EXPECT_EQ(Twin("memo.txt"), "memochanged");
    EXPECT_FALSE(Exists("F0002.rtf"));

    // Restarting reads the remembered name from the settings and loads its text.
    fixture.program.reset();
    ASSERT_TRUE(fixture.Start());
    EXPECT_EQ(forms().form2->Label5->text(), QStringLiteral("memo.rtf"));
    EXPECT_EQ(forms().form2->RichTextBox1->Text(), QStringLiteral("memo changed"));
}

TEST_F(SavedPostcards, TheSelectedPairComesBackAtStartUpOrIsOfferedForDeletion) {
    box().SetText(QStringLiteral("kept"));
    Press(form2().Check16[1]);
    fixture.program.reset();
    ASSERT_TRUE(fixture.Start());
    EXPECT_EQ(forms().form2->RichTextBox1->Text(), QStringLiteral("kept"));
    EXPECT_EQ(forms().form2->Label5->text(), QStringLiteral("F0001.rtf"));

    // The remembered pair's rich file is spoiled, so the next start offers deletion, and the
    // queued yes removes both files.
    WriteFileAtomically(PostcardPath("F0001.rtf"), "not rich text");
    fixture.program.reset();
    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerYes);
    ASSERT_TRUE(fixture.Start());
    ASSERT_FALSE(fixture.boxes.shown().empty());
    EXPECT_TRUE(fixture.boxes.shown()[0].text.startsWith(QStringLiteral("リッチテキストのファイルの読込に")));
    EXPECT_FALSE(Exists("F0001.rtf"));
    EXPECT_FALSE(Exists("F0001.txt"));
}

TEST_F(SavedPostcards, RichTextTooLargeToShowIsRefusedAndKept) {
    WritePair(1, QStringLiteral("hello"), QDateTime::currentDateTime());
    std::string many = "{\\rtf1 ";
    // The loop runs from 0 to kMaxRtfParagraphs inclusive, one paragraph over the limit.
    for (std::size_t p = 0; p <= rtf::kMaxRtfParagraphs; ++p) many += "x\\par ";
    WriteFileAtomically(PostcardPath("F0001.rtf"), many + "}");
    box().SetText(QStringLiteral("on screen"));
    form2().Label10_Click(2);
    Settle();
    fixture.boxes.Clear();
    Mouse(list(), "press", Inside(list(), 1, 1));
    // Too large a file brings one critical box and no deletion offer; both files stay and the box
    // keeps its text.
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("リッチテキストのファイルが大きすぎるため、\r  \r表示できません。\r  \r"
                             "ファイルは削除せずにそのまま残しています。\r  \r"));
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(Exists("F0001.rtf"));
    EXPECT_TRUE(Exists("F0001.txt"));
    EXPECT_EQ(box().Text(), QStringLiteral("on screen"));
}

}  // namespace
}  // namespace tavelin
