// The rich-text box: text and positions, selection formats, find, alignment,
// RTF and plain-text files, printing through the printer-dialog service, events.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/printer_dialog.h"
#include "platform/rich_text_box.h"
#include "platform/rtf_codec.h"
#include "platform/rtf_describe.h"
#include "platform/twips.h"

namespace tavelin {
namespace {

// Reads a UTF-8 literal into a QString, so the Japanese test strings keep their characters.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Path of a file in the test data folder named by TAVELIN_TEST_DATA, which the build has to
// define.
QString Fixture(const char* name) { return QString::fromUtf8(TAVELIN_TEST_DATA) + "/" + name; }

// Reads the file as raw bytes with no newline translation, so saved encodings and line breaks can
// be compared byte for byte.
std::string ReadBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the number of the Failure that action throws, or 0 when it completes.
int FailureOf(const std::function<void()>& action) {
    try {
        action();
        return 0;
    } catch (const Failure& f) {
        return f.number();
    }
}

// Text of the box's document as described through the RTF model, so two boxes compare equal only
// when their text and every run's format match.
std::string Model(const RichTextBox& box) { return rtf::Describe(rtf::FromTextDocument(*box.document())); }

// Start before length: setting the start collapses the selection, so the other order would drop
// the length.
void Select(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// Selects the first occurrence of `text` (the box's own find).
void SelectText(RichTextBox& box, const QString& text) { ASSERT_GE(box.Find(text, 0), 0) << text.toStdString(); }

// ---- text and positions -------------------------------------------------------------------

TEST(RichTextBox, TextKeepsLineBreaksAsWrittenAndPositionsCountThem) {
    RichTextBox box;
    box.SetText(U("ab cd\r\nef"));
    EXPECT_EQ(box.Text(), U("ab cd\r\nef"));
    // Find ignores case and counts the CR LF as two characters, so ef is found at 7, and the match
    // becomes the selection.
    EXPECT_EQ(box.Find(U("EF"), 0), 7);
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.SelText(), U("ef"));

    // A lone CR counts one character, as the template insertion relies on.
    const QString templ = U("最新の◯◯を試したい！");
    const QString sender = U("  〒100-0001\r\n  東京都");
    // The lone CR must survive in Text, and the sender text starts at the template's length plus
    // one.
    box.SetText(templ + "\r" + sender);
    EXPECT_EQ(box.Text(), templ + "\r" + sender);
    Select(box, static_cast<int>(templ.size()) + 1, static_cast<int>(sender.size()));
    EXPECT_EQ(box.SelText(), sender);
}

TEST(RichTextBox, SelStartZeroIsBeforeTheFirstCharacter) {
    RichTextBox box;
    box.SetText(U("あいう"));
    Select(box, 0, 1);
    EXPECT_EQ(box.SelText(), U("あ"));
    Select(box, 2, 5);  // clamped at the end
    EXPECT_EQ(box.SelText(), U("う"));
    EXPECT_EQ(box.SelLength(), 1);
    // A start past the end is clamped to the length, 3, and leaves nothing selected; a negative
    // start is clamped to 0.
    box.SetSelStart(99);
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_EQ(box.SelLength(), 0);
    box.SetSelStart(-4);
    EXPECT_EQ(box.SelStart(), 0);
    // Select all as the screens do it: start 0, length = the plain text's length.
    box.SetText(U("a\r\nb\r\n"));
    Select(box, 0, static_cast<int>(box.Text().size()));
    EXPECT_EQ(box.SelText(), box.Text());
}

TEST(RichTextBox, APositionInsideCrLfTakesTheWholeBreak) {
    RichTextBox box;
    box.SetText(U("a\r\nb"));
    box.SetSelStart(2);  // between CR and LF: before the break
    EXPECT_EQ(box.SelStart(), 1);
    Select(box, 1, 1);  // a selection ending between CR and LF takes the whole break
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.SelText(), U("\r\n"));
    // Deleting the two-character selection removes the whole break and joins the lines.
    box.SetSelText(QString());
    EXPECT_EQ(box.Text(), U("ab"));
}

TEST(RichTextBox, SelTextReplacesTheSelectionInTheFormatOfItsFirstCharacter) {
    RichTextBox box;
    box.SetText(U("abcdef"));
    // Only c is red; the replacement below starts at c, so all of XY, the break and Z take red.
    Select(box, 2, 1);
    box.SetSelColor(QColor(255, 0, 0));
    Select(box, 2, 2);
    box.SetSelText(U("XY\r\nZ"));
    EXPECT_EQ(box.Text(), U("abXY\r\nZef"));
    // The caret lands after the inserted text, 2 + 5 = 7, with nothing selected.
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(box.SelLength(), 0);
    Select(box, 2, 5);
    EXPECT_EQ(box.SelColor(), QColor(255, 0, 0));
    // e and f keep their own black; the red of the inserted text does not run on past it.
    Select(box, 7, 2);
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 0));
}

TEST(RichTextBox, FindIgnoresCaseSelectsAndReportsMinusOneOtherwise) {
    RichTextBox box;
    box.SetText(U("電動自転車とABCと電動自転車\r\nabc"));
    EXPECT_EQ(box.Find(U("電動自転車"), 0), 0);
    // Start 1 skips the first match; the second is at 10, after five characters, と, ABC and と.
    EXPECT_EQ(box.Find(U("電動自転車"), 1), 10);
    EXPECT_EQ(box.SelText(), U("電動自転車"));
    // Only ASCII case is folded: abc finds ABC at 6, from 7 it finds the lowercase abc after the
    // break at 17, a start equal to a match still finds it, and full-width ＡＢＣ never matches.
    EXPECT_EQ(box.Find(U("abc"), 0), 6);
    EXPECT_EQ(box.Find(U("abc"), 7), 17);
    EXPECT_EQ(box.Find(U("abc"), 17), 17);
    EXPECT_EQ(box.Find(U("ＡＢＣ"), 0), -1);
    // Nothing found, and a start at or after the end: -1 and the selection stays.
    Select(box, 1, 2);
    EXPECT_EQ(box.Find(U("xyz"), 0), -1);
    EXPECT_EQ(box.Find(U("abc"), 18), -1);
    EXPECT_EQ(box.Find(U("abc"), 20), -1);  // the end
    EXPECT_EQ(box.Find(U("abc"), 500), -1);
    // An empty search string finds nothing and, like the misses above, leaves the selection at 1,
    // 2.
    EXPECT_EQ(box.Find(QString(), 0), -1);
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 2);
    // A negative start searches from the beginning.
    EXPECT_EQ(box.Find(U("電動"), -5), 0);
}

// ---- selection formats ----------------------------------------------------------------------

TEST(RichTextBox, SelectionFormatsGiveNoSingleValueWhenMixed) {
    RichTextBox box;
    // Text set afterwards without its own format reads back in this font and size.
    box.SetBaseFont(U("Meiryo UI"), 9.75);
    box.SetText(U("abcdef"));
    Select(box, 0, 6);
    EXPECT_EQ(box.SelFontName(), U("Meiryo UI"));
    EXPECT_EQ(box.SelFontSize(), 9.75);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 0));

    Select(box, 0, 3);
    box.SetSelBold(true);
    box.SetSelItalic(true);
    box.SetSelFontSize(30);
    box.SetSelFontName(U("游明朝"));
    box.SetSelColor(QColor(0, 0, 1));
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelItalic(), true);
    EXPECT_EQ(box.SelFontSize(), 30.0);
    EXPECT_EQ(box.SelFontName(), U("游明朝"));
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 1));

    // Positions 2 and 3 cover c, which was formatted, and d, which was not, so every property is
    // mixed and reads as nullopt.
    Select(box, 2, 2);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelItalic(), std::nullopt);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
    EXPECT_EQ(box.SelFontName(), std::nullopt);
    EXPECT_EQ(box.SelColor(), std::nullopt);

    // An empty selection reads and sets the format typing would use.
    box.SetSelStart(6);
    EXPECT_EQ(box.SelBold(), false);
    box.SetSelBold(true);
    EXPECT_EQ(box.SelBold(), true);
    // The inserted g takes the bold that was set on the empty selection.
    box.SetSelText(U("g"));
    Select(box, 6, 1);
    EXPECT_EQ(box.SelBold(), true);

    // An empty font name changes nothing.
    box.SetSelFontName(QString());
    EXPECT_EQ(box.SelFontName(), U("Meiryo UI"));

    // Sizes are kept to hundredths within the control's range; 0 changes nothing.
    Select(box, 0, 1);
    box.SetSelFontSize(10.333);
    // 10.333 is kept as 10.33, 0 is ignored, and 5000 is capped at 1638.
    EXPECT_EQ(box.SelFontSize(), 10.33);
    box.SetSelFontSize(0);
    EXPECT_EQ(box.SelFontSize(), 10.33);
    box.SetSelFontSize(5000);
    EXPECT_EQ(box.SelFontSize(), 1638.0);
}

TEST(RichTextBox, AlignmentOfTheSelectedParagraphs) {
    RichTextBox box;
    box.SetText(U("左\r\n中\r\n右"));
    box.SetSelStart(3);  // in line 2
    EXPECT_EQ(box.SelAlignment(), 0);
    box.SetSelAlignment(2);
    EXPECT_EQ(box.SelAlignment(), 2);
    box.SetSelStart(0);
    EXPECT_EQ(box.SelAlignment(), 0);
    // A selection over a left and a centred paragraph has no single value; setting sets both.
    Select(box, 0, 4);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    // A selection that ends at the start of a line does not take that line in.
    Select(box, 0, 3);
    EXPECT_EQ(box.SelAlignment(), 0);
    Select(box, 3, 3);
    EXPECT_EQ(box.SelAlignment(), 2);
    Select(box, 3, 4);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    box.SetSelAlignment(1);
    EXPECT_EQ(box.SelAlignment(), 1);
    box.SetSelStart(0);
    EXPECT_EQ(box.SelAlignment(), 0);
    box.SetSelStart(6);
    EXPECT_EQ(box.SelAlignment(), 1);
    // Values other than 0, 1 and 2 change nothing.
    box.SetSelAlignment(3);
    EXPECT_EQ(box.SelAlignment(), 1);
}

TEST(RichTextBox, LineBreaksCarryTheirOwnFormat) {
    // The address preview: lines in their own sizes, line breaks and empty lines in the base size.
    RichTextBox box;
    box.SetBaseFont(U("Meiryo UI"), 9.75);
    // Five U+3000 ideographic spaces that indent the address line.
    const QString indent(5, QChar(0x3000));
    // The five empty lines take positions 0 to 9, so the indent and ABC are 10 to 17, ABC's break
    // is 18 and 19, and DEF starts at 20.
    box.SetText(QString("\r\n").repeated(5) + indent + "ABC\r\nDEF\r\n\r\n");
    // Find selects what it finds, so the size set next applies to the indent and ABC only.
    const int abc = box.Find(indent + "ABC", 1);
    ASSERT_EQ(abc, 10);
    box.SetSelFontSize(12);
    // The search starts past ABC's break and selects DEF, which gets size 10.
    ASSERT_EQ(box.Find(U("DEF"), abc + 8), 20);
    box.SetSelFontSize(10);

    // The breaks keep the base size even though the text on both sides was resized; the same
    // checks run again after an RTF round trip.
    auto check = [](RichTextBox& b) {
        Select(b, 0, 2);  // the first empty line
        EXPECT_EQ(b.SelFontSize(), 9.75);
        Select(b, 10, 8);  // indent and ABC
        EXPECT_EQ(b.SelFontSize(), 12.0);
        Select(b, 18, 2);  // ABC's line break
        EXPECT_EQ(b.SelFontSize(), 9.75);
        Select(b, 10, 10);  // ABC with its break: mixed
        EXPECT_EQ(b.SelFontSize(), std::nullopt);
        Select(b, 20, 3);
        EXPECT_EQ(b.SelFontSize(), 10.0);
    };
    check(box);

    RichTextBox back;
    // A box given only the RTF must rebuild the same text, the same run model and the same sizes
    // on the breaks.
    back.SetTextRTF(box.TextRTF());
    EXPECT_EQ(back.Text(), box.Text());
    EXPECT_EQ(Model(back), Model(box));
    check(back);
}

// ---- RTF ---------------------------------------------------------------------------------------

// The document of the round-trip requirement: Japanese text in three fonts, sizes 5, 9.75, 10,
// 30 and 156, colours RGB(0,0,1), RGB(255,0,0) and RGB(0,0,255), bold, italic, underline,
// centred and right-aligned paragraphs.
void BuildDecoratedDocument(RichTextBox& box) {
    // Text with no font of its own reads back as Meiryo UI 10, which the run checks below depend
    // on.
    box.SetBaseFont(U("Meiryo UI"), 10);
    box.SetText(U("懸賞に応募します。\r\n当選をお祈りください\r\n右寄せの行 ABC\r\n\r\n最後の行"));
    SelectText(box, U("懸賞に応募"));
    box.SetSelFontName(U("ＭＳ Ｐゴシック"));
    SelectText(box, U("懸賞"));
    box.SetSelFontSize(5);
    SelectText(box, U("に応募"));
    box.SetSelFontSize(9.75);
    box.SetSelBold(true);
    SelectText(box, U("します"));
    box.SetSelItalic(true);
    SelectText(box, U("当選をお祈り"));
    box.SetSelFontSize(30);
    box.SetSelColor(QColor(0, 0, 1));
    box.SetSelAlignment(2);
    SelectText(box, U("お祈り"));
    box.SetSelColor(QColor(255, 0, 0));
    box.SetSelUnderline(true);
    SelectText(box, U("右寄せの行 ABC"));
    box.SetSelFontName(U("游明朝"));
    box.SetSelFontSize(156);
    box.SetSelColor(QColor(0, 0, 255));
    box.SetSelAlignment(1);
    SelectText(box, U("最後"));
    box.SetSelColor(QColor(0, 0, 0));  // explicit black, not auto
    // Leaves the caret at the start with nothing selected.
    box.SetSelStart(0);
}

TEST(RichTextBox, RoundTripKeepsTextAndEveryRunsFormat) {
    RichTextBox box;
    BuildDecoratedDocument(box);
    const rtf::Document model = rtf::FromTextDocument(*box.document());
    // Five paragraphs, the empty fourth included; paragraph 0 splits into four runs, 懸賞 at 5, bold
    // に応募 at 9.75, italic します and the plain rest, and paragraph 1 into three, 当選を, the red
    // underlined お祈り and the rest.
    ASSERT_EQ(model.paragraphs.size(), 5u);
    EXPECT_EQ(model.paragraphs[0].runs.size(), 4u);
    EXPECT_EQ(model.paragraphs[1].runs.size(), 3u);

    RichTextBox back;
    // Reads back into a box with the same base font; the text and the run model must equal the
    // original's.
    back.SetBaseFont(U("Meiryo UI"), 10);
    back.SetTextRTF(box.TextRTF());
    EXPECT_EQ(back.Text(), box.Text());
    EXPECT_EQ(Model(back), Model(box));

    SelectText(back, U("懸賞"));
    EXPECT_EQ(back.SelFontName(), U("ＭＳ Ｐゴシック"));
    EXPECT_EQ(back.SelFontSize(), 5.0);
    SelectText(back, U("に応募"));
    EXPECT_EQ(back.SelFontSize(), 9.75);
    EXPECT_EQ(back.SelBold(), true);
    SelectText(back, U("します"));
    EXPECT_EQ(back.SelItalic(), true);
    EXPECT_EQ(back.SelFontSize(), 10.0);
    EXPECT_EQ(back.SelFontName(), U("Meiryo UI"));
    SelectText(back, U("当選を"));
    EXPECT_EQ(back.SelColor(), QColor(0, 0, 1));
    EXPECT_EQ(back.SelFontSize(), 30.0);
    EXPECT_EQ(back.SelAlignment(), 2);
    SelectText(back, U("お祈り"));
    EXPECT_EQ(back.SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(back.SelUnderline(), true);
    SelectText(back, U("右寄せ"));
    EXPECT_EQ(back.SelFontName(), U("游明朝"));
    EXPECT_EQ(back.SelFontSize(), 156.0);
    EXPECT_EQ(back.SelColor(), QColor(0, 0, 255));
    EXPECT_EQ(back.SelAlignment(), 1);

    // RGB(0,0,1) stays apart from black, and black set by hand from the automatic colour.
    const rtf::Document backModel = rtf::FromTextDocument(*back.document());
    // RGB(0,0,1) is kept and not turned into black; in the last paragraph 最後 carries explicit
    // black, while the rest of the line has no colour set at all.
    EXPECT_EQ(backModel.paragraphs[1].runs[0].format.color, qRgb(0, 0, 1));
    EXPECT_EQ(backModel.paragraphs[4].runs[0].format.color, qRgb(0, 0, 0));
    EXPECT_FALSE(backModel.paragraphs[4].runs[1].format.color.has_value());

    // Through files as well, twice.
    QTemporaryDir dir;
    const QString path = dir.filePath(U("F0001.rtf"));
    // true saves and loads as RTF; writing a file from loaded RTF and reading it again must still
    // give the original text and runs.
    box.SaveFile(path, true);
    RichTextBox loaded;
    loaded.LoadFile(path, true);
    loaded.SaveFile(path, true);
    loaded.LoadFile(path, true);
    EXPECT_EQ(loaded.Text(), box.Text());
    EXPECT_EQ(Model(loaded), Model(box));
}

TEST(RichTextBox, LoadsTheWindowsRichEditFixture) {
    RichTextBox box;
    box.LoadFile(Fixture("richedit_japanese.rtf"), true);
    EXPECT_EQ(box.Text(), U("あいうえお\r\n懸賞応募\r\nABCアイウxyz"));
    // Loading leaves the caret at the start.
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.Find(U("懸賞応募"), 0), 7);
    EXPECT_EQ(box.SelFontName(), U("Meiryo UI"));
    EXPECT_EQ(box.SelFontSize(), 12.0);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(box.SelAlignment(), 2);
    EXPECT_EQ(box.Find(U("あい"), 0), 0);
    EXPECT_EQ(box.SelFontName(), U("ＭＳ Ｐゴシック"));
    EXPECT_EQ(box.SelFontSize(), 10.0);
    EXPECT_EQ(box.Find(U("xyz"), 0), 19);
    EXPECT_EQ(box.SelFontName(), U("Arial"));
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 255));
    EXPECT_EQ(box.SelAlignment(), 1);
}

TEST(RichTextBox, LoadsTheUnicodeFixture) {
    RichTextBox box;
    box.LoadFile(Fixture("unicode_escapes.rtf"), true);
    // Tab, a lone LF, braces and a backslash come through from the fixture as text.
    EXPECT_EQ(box.Text(), U("Hello こんにちは\r\nSmile \xF0\x9F\x98\x80日本\tx\ny {a}\\"));
    // smile is at 13: Hello, a space and five kana are 11, and the CR LF counts two.
    EXPECT_EQ(box.Find(U("smile"), 0), 13);
    EXPECT_EQ(box.SelFontSize(), 30.0);
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 1));
}

TEST(RichTextBox, ATruncatedOrForeignFileFailsWith321AndChangesNothing) {
    RichTextBox box;
    box.SetText(U("そのまま"));
    // Text that is not complete RTF fails with 321, whether from a file or a string, and leaves
    // the text as it was; a missing file fails with kFileNotFound instead.
    EXPECT_EQ(FailureOf([&] { box.LoadFile(Fixture("truncated.rtf"), true); }), 321);
    EXPECT_EQ(FailureOf([&] { box.LoadFile(Fixture("not_rtf.rtf"), true); }), 321);
    EXPECT_EQ(FailureOf([&] { box.SetTextRTF("{\\rtf1 {unclosed"); }), 321);
    EXPECT_EQ(box.Text(), U("そのまま"));
    EXPECT_EQ(FailureOf([&] { box.LoadFile(Fixture("no_such_file.rtf"), true); }), kFileNotFound);
}

TEST(RichTextBox, AFileTooLargeToShowIsRefusedAsSuchAndChangesNothing) {
    QTemporaryDir dir;
    RichTextBox box;
    box.SetText(U("そのまま"));
    const QString huge = dir.filePath(U("huge.rtf"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(rtf::kMaxRtfBytes) + 1));  // sparse: no disk or memory needed
    file.close();
    EXPECT_EQ(FailureOf([&] { box.LoadFile(huge, true); }), rtf::kTooLargeToShow);
    std::string paragraphs = "{\\rtf1 ";
    // The loop writes kMaxRtfParagraphs + 1 paragraphs, one over the limit, as RTF text rather
    // than a file.
    for (std::size_t p = 0; p <= rtf::kMaxRtfParagraphs; ++p) paragraphs += "x\\par ";
    EXPECT_EQ(FailureOf([&] { box.SetTextRTF(paragraphs + "}"); }), rtf::kTooLargeToShow);
    // Neither refusal touched the box's text.
    EXPECT_EQ(box.Text(), U("そのまま"));
}

TEST(RichTextBox, ALargeFileShowsItsFirstScreenBeforeTheRestIsLaidOut) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("F0001.rtf"));
    std::string rtf = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 Meiryo UI;}}\\f0 ";
    // 5000 paragraphs, each a bold run of escaped code-page-932 bytes followed by plain words.
    for (int p = 0; p < 5000; ++p) rtf += "\\b \\'8a\\'b4\\'8e\\'d3\\b0 abc def ghi jkl mno pqr stu vwx yz\\par ";
    WriteFileAtomically(path.toStdString(), rtf + "}");
    RichTextBox box;
    box.resize(400, 300);
    box.show();
    // Loaded twice, so the count of documents below shows that the first load's document was
    // released.
    box.LoadFile(path, true);
    box.LoadFile(path, true);
    // Only the blocks on the first screen are laid out by this paint, so the last block has no
    // lines until the whole size is asked for.
    box.repaint();
    const QTextDocument& shown = *box.document();
    ASSERT_EQ(shown.blockCount(), 5000);
    EXPECT_GT(shown.firstBlock().layout()->lineCount(), 0);
    EXPECT_EQ(shown.lastBlock().layout()->lineCount(), 0);
    shown.documentLayout()->documentSize();  // what scrolling to the end does
    EXPECT_GT(shown.lastBlock().layout()->lineCount(), 0);
    EXPECT_EQ(box.findChildren<QTextDocument*>().size(), 1);  // each load let go of the document before
    EXPECT_EQ(box.Text().left(7), U("感謝abc d"));
}

TEST(RichTextBox, TextRtfEmptyEmptiesAndPlainWordsGoInAsText) {
    RichTextBox box;
    box.SetText(U("abc"));
    // An empty RTF string empties the box; text without an RTF header goes in as plain text rather
    // than failing.
    box.SetTextRTF("");
    EXPECT_EQ(box.Text(), QString());
    box.SetTextRTF("plain words");
    EXPECT_EQ(box.Text(), U("plain words"));
}

// ---- plain-text files -------------------------------------------------------------------------

TEST(RichTextBox, PlainTextFilesAreCodePage932WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("F0001.txt"));
    RichTextBox box;
    // Saving as plain text writes code page 932 and turns the lone CR into CR LF, so loading gives
    // back CR LF for both breaks.
    box.SetText(U("懸賞①～\r\n二行目\rthree"));
    box.SaveFile(path, false);
    EXPECT_EQ(ReadBytes(path), ToCp932("懸賞①～\r\n二行目\r\nthree"));

    RichTextBox other;
    other.LoadFile(path, false);
    EXPECT_EQ(other.Text(), U("懸賞①～\r\n二行目\r\nthree"));

    // Saving replaces the file whole and leaves nothing beside it.
    other.SetText(U("短い"));
    other.SaveFile(path, false);
    EXPECT_EQ(ReadBytes(path), ToCp932("短い"));
    // Only the target file remains, so nothing temporary is left beside it after the replace.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{U("F0001.txt")});

    // A folder that does not exist fails with a file failure, not a crash.
    EXPECT_EQ(FailureOf([&] { other.SaveFile(dir.filePath(U("missing/F0002.txt")), false); }), kFolderNotFound);
}

TEST(RichTextBox, TheTwinFlatteningSeesCrLfLineBreaks) {
    // The plain-text twin: spaces removed, then CR and LF each become a space.
    RichTextBox box;
    box.SetText(U("ab cd\r\nef"));
    QString twin = box.Text();
    // CR and LF each become a space, so the two-character break leaves two spaces between cd and
    // ef.
    twin.remove(QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_EQ(twin, U("abcd  ef"));
}

// ---- look, focus, events ----------------------------------------------------------------------

TEST(RichTextBox, BackColorAndFocus) {
    RichTextBox box;
    box.SetBackColor(QColor(192, 255, 255));
    EXPECT_EQ(box.BackColor(), QColor(192, 255, 255));
    box.show();
    // Events are processed before and after SetFocus so the shown window can take focus before
    // hasFocus is checked.
    box.activateWindow();
    QApplication::processEvents();
    box.SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(box.hasFocus());
}

TEST(RichTextBox, KeyDownReportsVirtualKeyCodesAndShiftEnterBreaksTheLine) {
    RichTextBox box;
    std::vector<std::pair<int, int>> keys;
    QObject::connect(&box, &RichTextBox::keyDown, [&](int code, int shift) { keys.emplace_back(code, shift); });
    box.SetText(U("ab"));
    box.SetSelStart(1);
    // F5 reports 116 with shift 0; Shift+Enter reports 13 with shift 1 and still breaks the line;
    // Ctrl+Shift+X reports 88 with 3, Shift being 1 and Ctrl 2.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&box, &f5);
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&box, &shiftEnter);
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&box, &x);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], std::make_pair(116, 0));
    EXPECT_EQ(keys[1], std::make_pair(13, 1));
    EXPECT_EQ(keys[2], std::make_pair(88, 3));
    // Only Shift+Enter changed the text, adding a CR LF at the caret after a.
    EXPECT_EQ(box.Text(), U("a\r\nb"));
}

TEST(RichTextBox, TypedTextTakesTheCaretFormatAndEnterBreaksWithCrLf) {
    RichTextBox box;
    box.SetText(U("ab"));
    box.SetSelStart(2);
    // Red set on the empty selection at the end becomes the format of typed text.
    box.SetSelColor(QColor(255, 0, 0));
    for (auto [key, text] : {std::pair{Qt::Key_C, "c"}, std::pair{Qt::Key_Return, "\r"}, std::pair{Qt::Key_D, "d"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.Text(), U("abc\r\nd"));
    // abc, CR LF and d are six characters, with the caret after d, so Enter inserted CR LF and not
    // a lone CR.
    EXPECT_EQ(box.SelStart(), 6);
    Select(box, 2, 4);
    // The typed c, the break and d all carry the red.
    EXPECT_EQ(box.SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(box.Find(U("D"), 0), 5);
}

TEST(RichTextBox, MouseMoveReportsButtonsShiftAndTwips) {
    RichTextBox box;
    box.resize(300, 200);
    box.show();
    QApplication::processEvents();
    std::vector<std::tuple<int, int, double, double>> moves;
    QObject::connect(&box, &RichTextBox::mouseMove,
                     [&](int button, int shift, double x, double y) { moves.emplace_back(button, shift, x, y); });
    const QPoint inViewport(40, 30);
    // The signal reports the point relative to the box itself, not its viewport, converted to
    // twips.
    const QPoint inBox = box.viewport()->mapTo(&box, inViewport);
    // The held buttons are LeftButton, reported as 1, while the event's own button is NoButton;
    // Shift reports as 1.
    QMouseEvent move(QEvent::MouseMove, QPointF(inViewport), box.viewport()->mapToGlobal(QPointF(inViewport)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(box.viewport(), &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::get<0>(moves[0]), 1);
    EXPECT_EQ(std::get<1>(moves[0]), 1);
    EXPECT_DOUBLE_EQ(std::get<2>(moves[0]), Twips(inBox.x()));
    EXPECT_DOUBLE_EQ(std::get<3>(moves[0]), Twips(inBox.y()));
}

// ---- printing ---------------------------------------------------------------------------------

// The text of a PDF, from pdftotext (poppler-utils); empty when it is not installed.
QString PdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return QString();
    QProcess process;
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A run of over 30 seconds, like a missing tool, gives an empty text.
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Compatibility forms folded (a PDF's text may give the Kangxi radical U+2F8F for 行, whose
// glyph the font shares) and white space removed, since lines wrap on the page.
QString Comparable(QString s) {
    s = s.normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

TEST(RichTextBox, PrintsTheWholeContentToThePrinterTheDialogReturns) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(U("print.pdf"));
    // The substitute answers ShowPrinterDialog from its queue: here with a printer writing this
    // PDF file.
    PrinterDialogSubstitute dialog;
    dialog.QueuePdf(pdf);

    RichTextBox box;
    BuildDecoratedDocument(box);
    Select(box, 0, 2);  // a selection left over does not limit Print
    std::unique_ptr<QPrinter> printer = ShowPrinterDialog();
    ASSERT_NE(printer, nullptr);
    box.Print(*printer);
    // The printer is released before the PDF is read.
    printer.reset();
    EXPECT_EQ(dialog.shownCount(), 1);

    const std::string bytes = ReadBytes(pdf);
    ASSERT_GT(bytes.size(), 1000u);
    // rfind at position 0 tests that the file starts with %PDF.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    const QString text = PdfText(pdf);
    // The size and header checks above still run without pdftotext; only the text comparison is
    // skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text was not checked";
    // Every run of the document is in the PDF's text (runs of different sizes on one line
    // may come out of the PDF in another order).
    const QString flat = Comparable(text);
    int runs = 0;
    for (const rtf::Paragraph& p : rtf::FromTextDocument(*box.document()).paragraphs)
        for (const rtf::Run& r : p.runs) {
            ++runs;
            EXPECT_TRUE(flat.contains(Comparable(r.text))) << r.text.toStdString() << " not in: " << text.toStdString();
        }
    // The decorated document has at least eight runs, so the loop above checked real content.
    EXPECT_GE(runs, 8);
    // A line of nothing but digits would be a printed page number.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^\\s*[0-9]+\\s*$"), QRegularExpression::MultilineOption)))
        << "a page number was printed: " << text.toStdString();
}

TEST(RichTextBox, SelPrintPrintsTheSelectionOrEverything) {
    QTemporaryDir dir;
    PrinterDialogSubstitute dialog;
    dialog.QueuePdf(dir.filePath(U("sel.pdf")));
    dialog.QueuePdf(dir.filePath(U("all.pdf")));
    RichTextBox box;
    box.SetText(U("最初の行ですね\r\n二番目の行です"));
    SelectText(box, U("二番目"));
    // The first print takes only the selection; with the caret at 0 and nothing selected, the
    // second prints the whole text.
    box.SelPrint(*ShowPrinterDialog());
    box.SetSelStart(0);
    box.SelPrint(*ShowPrinterDialog());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP();
    const QString selection = Comparable(PdfText(dir.filePath(U("sel.pdf"))));
    EXPECT_TRUE(selection.contains(U("二番目")));
    EXPECT_FALSE(selection.contains(U("最初")));
    const QString all = Comparable(PdfText(dir.filePath(U("all.pdf"))));
    EXPECT_TRUE(all.contains(U("最初の行ですね")));
    EXPECT_TRUE(all.contains(U("二番目の行です")));
}

TEST(PrinterDialog, CancelGivesNoPrinter) {
    PrinterDialogSubstitute dialog;
    dialog.QueueCancel();
    EXPECT_EQ(ShowPrinterDialog(), nullptr);
    EXPECT_EQ(ShowPrinterDialog(), nullptr);  // nothing queued: Cancel as well
    // Both calls count as shown, the one with nothing queued included.
    EXPECT_EQ(dialog.shownCount(), 2);
}

}  // namespace
}  // namespace tavelin
