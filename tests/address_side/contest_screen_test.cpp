// The contest screen on the whole program: saving as new and over an entry, the date
// refusal, the clears, the date keys, the first-run sample bytes, the preview and printing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "platform/atomic_file.h"
#include "platform/colours.h"
#include "platform/cp932.h"
#include "platform/printer_dialog.h"
#include "platform/rich_text_box.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

// Byte length of one record in the entry file and in the applicant file; Record(n) starts record n
// at (n - 1) * kEntrySize, so record 2 starts at byte 1229.
constexpr int kEntrySize = 1229;
constexpr int kApplicantSize = 370;

// A fixed text field of a record, as code page 932 bytes padded with spaces.
std::string Field(const std::string& record, int offset, int bytes) { return record.substr(offset, bytes); }
// Converts UTF-8 to code page 932 and pads with spaces to the field width, or cuts a longer text;
// "未", two bytes in code page 932, becomes those bytes and 13 spaces in a 15-byte field.
std::string Fixed(const char* utf8, int bytes) {
    std::string field = ToCp932(utf8);
    field.resize(bytes, ' ');
    return field;
}
// Reads four raw bytes as a float in the host's byte order; memcpy avoids an unaligned or
// type-punned read.
float Single(const std::string& record, int offset) {
    float value;
    std::memcpy(&value, record.data() + offset, 4);
    return value;
}
std::int32_t Long(const std::string& record, int offset) {
    std::int32_t value;
    std::memcpy(&value, record.data() + offset, 4);
    return value;
}
// Date the given number of days from today, zero-padded as yyyy/MM/dd, the form the records store.
QString Today(int days = 0) { return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy/MM/dd")); }

class ContestScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixture.Start()); }
    Form1& form1() { return *forms().form1; }
    std::string Entries() const { return ReadWholeFile(fixture.folder.path() + "/DataCabinet/応募実績DB.dat"); }
    std::string Record(int n) const { return Entries().substr((n - 1) * kEntrySize, kEntrySize); }
    void Press(CheckButton* button, int answer = kAnswerYes) { fixture.Press(button, answer); }
    void FillLines(std::initializer_list<const char*> lines) {
        int i = 1;
        // Lines go into Text2[1], Text2[2] and on in order; lines past the list keep their text.
        for (const char* line : lines) form1().Text2[i++]->setText(QString::fromUtf8(line));
    }
    ProgramFixture fixture;
};

// The sample entry holds seven 40-byte text lines from byte 0, then three groups of seven floats
// at 280, 308 and 336, dates as 15-byte texts, and two 32-bit numbers at 1221 and 1225.
TEST_F(ContestScreen, FirstRunLeavesTheSampleEntryAndApplicantBytes) {
    const std::string entry = Record(1);
    ASSERT_EQ(Entries().size(), static_cast<std::size_t>(kEntrySize));
    EXPECT_EQ(Field(entry, 0, 40), Fixed("〒000-0000", 40));
    EXPECT_EQ(Field(entry, 40, 40), Fixed("ｻﾝﾌﾟﾙ郵便局私書箱1号", 40));
    EXPECT_EQ(Field(entry, 120, 40), Fixed("｢夏野菜ｻﾝﾌﾟﾙｷｬﾝﾍﾟｰﾝ｣係", 40));
    EXPECT_EQ(Field(entry, 160, 40), Fixed("", 40));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Single(entry, 280 + 4 * (i - 1)), 10);
        EXPECT_EQ(Single(entry, 308 + 4 * (i - 1)), 10 + i);
        EXPECT_EQ(Single(entry, 336 + 4 * (i - 1)), 5);
    }
    EXPECT_EQ(Field(entry, 364, 202),
              Fixed("〒000-0000 サンプル郵便局私書箱1号 夏野菜サンプルキャンペーン事務局 「夏野菜サンプルキャンペーン」係", 202));
    EXPECT_EQ(Field(entry, 566, 62), Fixed("キャベツ", 62));
    // The three dates are tomorrow, a week ahead and two weeks ahead; byte 1176 holds today.
    EXPECT_EQ(Field(entry, 628, 15), Fixed(Today(1).toUtf8(), 15));
    EXPECT_EQ(Field(entry, 643, 15), Fixed(Today(7).toUtf8(), 15));
    EXPECT_EQ(Field(entry, 658, 15), Fixed(Today(14).toUtf8(), 15));
    EXPECT_EQ(Field(entry, 673, 42), Fixed("未", 42));
    EXPECT_EQ(Field(entry, 715, 22), Fixed("5100", 22));
    EXPECT_EQ(Field(entry, 737, 22), Fixed("63", 22));
    EXPECT_EQ(Field(entry, 759, 102), Fixed("野菜キャンペーン", 102));
    EXPECT_EQ(Field(entry, 1176, 15), Fixed(Today().toUtf8(), 15));
    EXPECT_EQ(Field(entry, 1191, 15), Fixed("未", 15));
    EXPECT_EQ(Field(entry, 1206, 15), Fixed("", 15));
    EXPECT_EQ(Long(entry, 1221), 1);
    EXPECT_EQ(Long(entry, 1225), 1);

    // The applicant record has six 40-byte lines, the same three float groups, a 32-bit number at
    // 364 and CR LF at 368, which make its 370 bytes.
    const std::string applicant = ReadWholeFile(fixture.folder.path() + "/DataCabinet/応募者.dat");
    ASSERT_EQ(applicant.size(), static_cast<std::size_t>(kApplicantSize));
    const char* lines[] = {"000-0000", "サンプル県見本市", "見本町1-2-3", "見本花子", "0000000000", "00000000000"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Field(applicant, 40 * i, 40), Fixed(lines[i], 40)) << i;
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Single(applicant, 280 + 4 * (i - 1)), 10);
        EXPECT_EQ(Single(applicant, 308 + 4 * (i - 1)), 19 + i);
        EXPECT_EQ(Single(applicant, 336 + 4 * (i - 1)), 15);
    }
    EXPECT_EQ(Long(applicant, 364), 1);
    EXPECT_EQ(applicant.substr(368), "\r\n");
    // The contest screen shows the applicant line stored at byte 120 in Text8.
    EXPECT_EQ(form1().Text8->text(), QStringLiteral("見本花子"));
}

TEST_F(ContestScreen, SaveAsNewResplitsTheLinesAndStoresTheStandardLayout) {
    FillLines({"100-0001", "東京都 千代田区", "", "abc株式会社", "", "", "ＡＢＣ"});
    for (int i = 1; i <= 7; ++i) form1().Text3[i]->setText(QStringLiteral("20"));
    form1().Text7[1]->setText(QStringLiteral("電動自転車"));
    form1().Text7[2]->setText(QStringLiteral("2024/5/1"));
    Press(form1().Check6[1]);
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("現在表示されているデータを新規保存します。\r  \r実行しますか?\r  \r"));
    EXPECT_EQ(fixture.boxes.shown()[1].text, QStringLiteral("現在のデータを新規保存しました。  "));
    // Text1 shows the seven lines as typed, each followed by one space, so the empty lines leave
    // runs of spaces.
    EXPECT_EQ(form1().Text1->toPlainText(), QStringLiteral("100-0001 東京都 千代田区  abc株式会社   ＡＢＣ "));

    const std::string entry = Record(2);
    // Stored lines differ from the typed ones: the line with a space is split in two, empty lines
    // are dropped so the rest move up, and Latin letters are stored as half-width capitals.
    const char* stored[] = {"100-0001", "東京都", "千代田区", "ABC株式会社", "ABC", "", ""};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Field(entry, 40 * i, 40), Fixed(stored[i], 40)) << i;
    // The sizes typed as 20 are not stored; save as new writes the standard 10, 10 + i and 5
    // groups.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Single(entry, 280 + 4 * (i - 1)), 10);
        EXPECT_EQ(Single(entry, 308 + 4 * (i - 1)), 10 + i);
        EXPECT_EQ(Single(entry, 336 + 4 * (i - 1)), 5);
    }
    EXPECT_EQ(Field(entry, 628, 15), Fixed("2024/05/01", 15));
    EXPECT_EQ(Field(entry, 1176, 15), Fixed(Today().toUtf8(), 15));
    EXPECT_EQ(Field(entry, 1191, 15), Fixed("未", 15));
    // The number at 1221 is the record's own number, 2 for the second record, and Text7[10] shows
    // it.
    EXPECT_EQ(Long(entry, 1221), 2);
    EXPECT_EQ(form1().Text7[10]->text(), QStringLiteral("2"));
}

TEST_F(ContestScreen, SaveOverStoresTheLayoutOnScreenAndRoundsTheRecordNumber) {
    Press(form1().Check6[1]);  // record 2, a copy of the sample
    for (int i = 1; i <= 7; ++i) {
        form1().Text3[i]->setText(QString::number(20 + i));
        form1().Text5[i]->setText(QStringLiteral("3"));
    }
    form1().Text7[10]->setText(QStringLiteral("1.5"));  // a half goes to the even one: 2
    // Record 1 is kept to show that save-over writes only the record named in Text7[10].
    const std::string first = Record(1);
    Press(form1().Check6[2]);
    EXPECT_EQ(fixture.boxes.shown().back().text, QStringLiteral("現在のデータを上書き保存しました。 　"));
    EXPECT_EQ(Record(1), first);
    const std::string entry = Record(2);
    for (int i = 1; i <= 7; ++i) {
        // The floats at 280 hold the sizes from Text3 and those at 336 the indents from Text5.
        EXPECT_EQ(Single(entry, 280 + 4 * (i - 1)), 20 + i);
        EXPECT_EQ(Single(entry, 336 + 4 * (i - 1)), 3);
    }
    EXPECT_EQ(Entries().size(), 2u * kEntrySize);
}

TEST_F(ContestScreen, RefusalsLeaveTheFileAsItWas) {
    const std::string before = Entries();
    struct Refusal {
        int button;
        const char* deadline;
        const char* recordNumber;
        QString message;
        MessageIcon icon;
    };
    // Each row sets the deadline in Text7[3] and the record number in Text7[10] and presses
    // Check6[1] (save as new) or Check6[2] (save over); an empty or non-date deadline is refused,
    // and so is an empty or negative record number for save-over.
    const Refusal refusals[] = {
        {1, "", "1", QStringLiteral("日付以外は入力出来ない項目です。\r修正をお願いします。"), MessageIcon::None},
        {2, "12月頃", "1", QStringLiteral("日付以外は入力出来ない項目です。\r修正をお願いします。"), MessageIcon::None},
        {2, "2024/5/1", "", QStringLiteral("不適切なレコード番号なので保存出来ません。"), MessageIcon::None},
        {2, "2024/5/1", "-3", QStringLiteral("不適切なレコード番号なので保存出来ません。"), MessageIcon::None},
    };
    for (const Refusal& r : refusals) {
        form1().Text7[3]->setText(QString::fromUtf8(r.deadline));
        form1().Text7[10]->setText(QString::fromUtf8(r.recordNumber));
        const QColor colour = BackColor(form1().Text7[3]);
        // The default yes passes the question, so the second box is the refusal, shown without an
        // icon.
        Press(form1().Check6[r.button]);
        ASSERT_EQ(fixture.boxes.shown().size(), 2u) << r.deadline;
        EXPECT_EQ(fixture.boxes.shown()[1].text, r.message);
        EXPECT_EQ(fixture.boxes.shown()[1].icon, r.icon);
        // A refusal neither recolours the deadline box nor changes a byte of the file.
        EXPECT_EQ(BackColor(form1().Text7[3]), colour);
        EXPECT_EQ(Entries(), before);
    }
    // With a no only the question appears and nothing is written.
    Press(form1().Check6[1], kAnswerNo);
    EXPECT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(Entries(), before);
}

TEST_F(ContestScreen, ClearsAndDateKeys) {
    form1().Text7[9]->setText(QStringLiteral("https://example.com/"));
    // Check18[2] empties Text7[1] to Text7[8] but keeps Text7[9]; Check18[1] empties the seven
    // addressee lines and leaves no line selected.
    Press(form1().Check18[2]);
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(form1().Text7[i]->text().isEmpty()) << i;
    EXPECT_EQ(form1().Text7[9]->text(), QStringLiteral("https://example.com/"));
    Press(form1().Check18[1]);
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(form1().Text2[i]->text().isEmpty()) << i;
    EXPECT_EQ(SelectedAddresseeLine, 0);

    form1().Text7[2]->setText(QStringLiteral("2024/5/1"));
    // Return in a date box rewrites a date zero-padded; a text that is not a date stays as typed
    // and brings one box, and Escape in Text7[9] empties it.
    TypeKey(form1().Text7[2], Qt::Key_Return);
    EXPECT_EQ(form1().Text7[2]->text(), QStringLiteral("2024/05/01"));
    fixture.boxes.Clear();
    form1().Text7[3]->setText(QStringLiteral("abc"));
    TypeKey(form1().Text7[3], Qt::Key_Return);
    EXPECT_EQ(form1().Text7[3]->text(), QStringLiteral("abc"));
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("日付専用の入力項目です。\r日付が不明な場合は想定範囲の日付を入力して下さい。"));
    TypeKey(form1().Text7[9], Qt::Key_Escape);
    EXPECT_TRUE(form1().Text7[9]->text().isEmpty());
}

// The preview's text, CR LF as written, and the size of each character.
struct Preview {
    QString text;
    // One size per character, -1 where the box reports none.
    std::vector<double> sizes;
};

// Selects each character alone to read its font size, so it moves the box's selection, which ends
// on the last character.
Preview ReadPreview(RichTextBox* box) {
    Preview preview{box->Text(), {}};
    for (int i = 0; i < preview.text.size(); ++i) {
        box->SetSelStart(i);
        box->SetSelLength(1);
        preview.sizes.push_back(box->SelFontSize().value_or(-1));
    }
    return preview;
}

TEST_F(ContestScreen, PreviewComposesBlankLinesIndentsAndSizes) {
    Form5& form5 = *forms().form5;
    FillLines({"ABC", "DEF", "", "", "", "", ""});
    form1().Text3[1]->setText(QStringLiteral("12"));
    form1().Text5[1]->setText(QStringLiteral("2.5"));  // two spaces: a half goes to the even one
    form1().Text3[2]->setText(QStringLiteral("10"));
    form1().Text5[2]->setText(QStringLiteral("abc"));
    for (int i = 1; i <= 7; ++i) form5.Text2[i]->clear();
    form5.Text2[1]->setText(QStringLiteral("  xyz  "));
    form5.Text3[1]->setText(QStringLiteral("8"));
    form5.Text5[1]->setText(QStringLiteral("1"));
    form5.Text2[2]->setText(QStringLiteral("   "));  // a sender line of spaces is absent
    // With a yes Check7 rebuilds the preview from both forms.
    Press(form1().Check7);

    const QString crlf = QStringLiteral("\r\n");
    const QString line1 = QStringLiteral("\u3000\u3000ABC");
    const QString sender = QStringLiteral("\u3000xyz");
    const Preview preview = ReadPreview(form1().RichTextBox1);
    EXPECT_EQ(preview.text, crlf.repeated(5) + line1 + crlf + QStringLiteral("DEF") + crlf + crlf + sender + crlf);
    const int line1At = 10;
    for (int i = 0; i < preview.text.size(); ++i) {
        double expected = 9.75;
        if (i >= line1At && i < line1At + 5) expected = 12;
        if (i >= line1At + 7 && i < line1At + 10) expected = 10;
        if (i >= line1At + 14 && i < line1At + 18) expected = 8;
        EXPECT_DOUBLE_EQ(preview.sizes[i], expected) << i;
    }

    Press(form1().Check7, kAnswerNo);
    form1().Text2[1]->setText(QStringLiteral("changed"));
    Press(form1().Check7, kAnswerNo);
    EXPECT_EQ(form1().RichTextBox1->Text(), preview.text);
}

TEST_F(ContestScreen, PrintingSendsTheWholePreviewAndKeepsItsPrintFile) {
    PrinterDialogSubstitute dialog;
    const QString pdf = QString::fromStdString(fixture.folder.path() + "/out.pdf");
    const std::string printFile = fixture.folder.path() + "/Temp1.rtf";
    const QString text = form1().RichTextBox1->Text();
    ASSERT_TRUE(text.contains(QStringLiteral("〒000-0000")));

    // A cancelled printer dialog prints nothing and leaves the preview as it was.
    dialog.QueueCancel();
    emit form1().Check14->mouseDown(1, 0, 0, 0);
    EXPECT_EQ(form1().RichTextBox1->Text(), text);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(fixture.boxes.shown().size(), 1u);  // only the first-run notice

    // A two-character selection is set before printing to show that the whole preview is printed,
    // not the selection.
    form1().RichTextBox1->SetSelStart(3);
    form1().RichTextBox1->SetSelLength(2);
    dialog.QueuePdf(pdf);
    emit form1().Check14->mouseDown(1, 0, 0, 0);
    ASSERT_TRUE(QFile::exists(pdf));
    RichTextBox reread;
    // The print file Temp1.rtf stays in the folder after printing and holds the whole preview
    // text.
    reread.LoadFile(QString::fromStdString(printFile));
    EXPECT_EQ(reread.Text(), text);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return;
    QProcess extract;
    extract.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished());
    // The font maps some kanji to their compatibility forms (見 to the radical ⾒): fold them.
    const QString printed = QString::fromUtf8(extract.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(printed.contains(QStringLiteral("000-0000"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("見本町1-2-3"))) << printed.toStdString();
}

}  // namespace
}  // namespace tavelin
