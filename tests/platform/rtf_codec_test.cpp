// The RTF reader and writer: fixtures as Windows rich-edit controls and LibreOffice write them,
// the writer's encoding, round trips at the model level and hostile input.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/failure.h"
#include "platform/rtf_codec.h"
#include "platform/rtf_describe.h"

namespace tavelin::rtf {
namespace {

// Reads the fixture whole, in binary mode so CR and LF bytes reach the reader unchanged. A file
// that cannot be opened gives an empty string, which the reader refuses with 321 (see the
// empty-input case below).
std::string ReadFixture(const char* name) {
    std::ifstream in(std::string(TAVELIN_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The failure number ReadRtf raises, or 0 when it reads the input.
int ReadFailure(std::string_view bytes) {
    // Only Failure is caught. Any other exception leaves the helper and fails the test.
    try {
        ReadRtf(bytes);
        return 0;
    } catch (const Failure& f) {
        return f.number();
    }
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds an expected format. When left out, it is not bold, italic or underlined, and its color is
// nullopt, which is how the model holds the auto color.
CharFormat Format(const char* font, double size, bool bold = false, std::optional<QRgb> color = std::nullopt,
                  bool italic = false, bool underline = false) {
    CharFormat f;
    f.font = U(font);
    f.size = size;
    f.bold = bold;
    f.color = color;
    f.italic = italic;
    f.underline = underline;
    return f;
}

// The mark is the paragraph's own end format, read apart from its runs. For example, the second
// paragraph's mark is neither bold nor red, although its run is both.
TEST(RtfReader, ReadsWhatAWindowsRichEditControlWritesForJapanese) {
    const Document d = ReadRtf(ReadFixture("richedit_japanese.rtf"));
    ASSERT_EQ(d.paragraphs.size(), 3u);
    EXPECT_EQ(d.PlainText(), U("あいうえお\n懸賞応募\nABCアイウxyz"));

    const Paragraph& p0 = d.paragraphs[0];
    EXPECT_EQ(p0.alignment, kAlignLeft);
    ASSERT_EQ(p0.runs.size(), 1u);
    EXPECT_EQ(p0.runs[0].format, Format("ＭＳ Ｐゴシック", 10));

    const Paragraph& p1 = d.paragraphs[1];
    EXPECT_EQ(p1.alignment, kAlignCenter);
    ASSERT_EQ(p1.runs.size(), 1u);
    EXPECT_EQ(p1.runs[0].format, Format("Meiryo UI", 12, true, qRgb(255, 0, 0)));
    EXPECT_EQ(p1.mark, Format("Meiryo UI", 12));

    const Paragraph& p2 = d.paragraphs[2];
    EXPECT_EQ(p2.alignment, kAlignRight);
    // Only the font changes between the two runs, from the Japanese font to Arial. Size and color
    // stay the same, yet the change still splits the text.
    ASSERT_EQ(p2.runs.size(), 2u);
    // "ア" was written as \'83 followed by a literal "A" trail byte.
    EXPECT_EQ(p2.runs[0].text, U("ABCアイウ"));
    EXPECT_EQ(p2.runs[0].format, Format("ＭＳ Ｐゴシック", 9.5, false, qRgb(0, 0, 255)));
    EXPECT_EQ(p2.runs[1].text, U("xyz"));
    EXPECT_EQ(p2.runs[1].format, Format("Arial", 9.5, false, qRgb(0, 0, 255)));
    // The mark keeps size 10 and the auto color while the runs are 9.5 points and blue.
    EXPECT_EQ(p2.mark, Format("ＭＳ Ｐゴシック", 10));
}

TEST(RtfReader, ReadsUnicodeEscapesAsLibreOfficeWritesThem) {
    const Document d = ReadRtf(ReadFixture("unicode_escapes.rtf"));
    ASSERT_EQ(d.paragraphs.size(), 2u);
    const Paragraph& p0 = d.paragraphs[0];
    ASSERT_EQ(p0.runs.size(), 2u);
    EXPECT_EQ(p0.runs[0].text, U("Hello "));
    EXPECT_EQ(p0.runs[0].format, Format("Liberation Serif", 12));
    // Wide characters take the \dbch font.
    EXPECT_EQ(p0.runs[1].text, U("こんにちは"));
    EXPECT_EQ(p0.runs[1].format, Format("Noto Sans CJK JP", 12, false, qRgb(255, 0, 0)));

    const Paragraph& p1 = d.paragraphs[1];
    EXPECT_EQ(p1.alignment, kAlignCenter);
    QString text;
    // The runs are joined so that only the text is compared, however the formats split it.
    for (const rtf::Run& r : p1.runs) text += r.text;
    // Negative \u makes a surrogate pair; \uc2 skips a two-byte fallback; \line is U+2028;
    // the bookmark, the picture and its \bin data are skipped.
    EXPECT_EQ(text, U("Smile \xF0\x9F\x98\x80日本\tx\xE2\x80\xA8y {a}\\"));
    ASSERT_FALSE(p1.runs.empty());
    EXPECT_EQ(p1.runs[0].text, U("Smile "));
    // Near-black (0,0,1) stays a color of its own and does not fold into auto or black.
    EXPECT_EQ(p1.runs[0].format, Format("Liberation Serif", 30, true, qRgb(0, 0, 1)));
}

TEST(RtfReader, FailsWith321OnATruncatedFile) {
    EXPECT_EQ(ReadFailure(ReadFixture("truncated.rtf")), kInvalidFileFormat);
}

TEST(RtfReader, FailsWith321OnAFileThatIsNotRtf) {
    EXPECT_EQ(ReadFailure(ReadFixture("not_rtf.rtf")), 321);
    // Empty input, text that does not start with a brace, and a header cut off before its version
    // all fail alike.
    EXPECT_EQ(ReadFailure(""), 321);
    EXPECT_EQ(ReadFailure("rtf1 hello"), 321);
    EXPECT_EQ(ReadFailure("{\\rtf"), 321);
}

TEST(RtfReader, KeepsAutoBlackAndNearBlackApart) {
    // Entry 0 of the color table is empty, so it means auto. Trace: a is auto; \cf1 makes b black;
    // \cf2 makes c near-black; \cf0 makes d auto; \cf9 points past the table, so e is auto too.
    // That is why d and e merge and there are four runs, not five.
    const Document d = ReadRtf(
        "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue1;}a\\cf1 b\\cf2 c\\cf0 d\\cf9 e}");
    ASSERT_EQ(d.paragraphs.size(), 1u);
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].format.color.has_value());
    EXPECT_EQ(runs[1].format.color, qRgb(0, 0, 0));
    EXPECT_EQ(runs[2].format.color, qRgb(0, 0, 1));
    EXPECT_EQ(runs[3].text, "de");  // \cf0 and an index beyond the table are both auto
    EXPECT_FALSE(runs[3].format.color.has_value());
}

TEST(RtfReader, HandlesEscapesTabsPlainAndPard) {
    // The \\, \{ and \} escapes become literal characters, and \tab becomes a tab. \pard resets
    // alignment to left, and \plain drops bold, italic and underline. The font stays Arial because
    // \deff0 names f0 as the default, and 12 is the size used when no \fs appears.
    const Document d = ReadRtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\qc\\b\\i\\ul a\\\\b\\{c\\}\\tab d\\par "
        "\\pard\\plain e\\ul0 f\\par}");
    ASSERT_EQ(d.paragraphs.size(), 2u);
    EXPECT_EQ(d.paragraphs[0].alignment, kAlignCenter);
    EXPECT_EQ(d.paragraphs[0].runs[0].text, U("a\\b{c}\td"));
    EXPECT_EQ(d.paragraphs[0].runs[0].format, Format("Arial", 12, true, std::nullopt, true, true));
    EXPECT_EQ(d.paragraphs[1].alignment, kAlignLeft);
    EXPECT_EQ(d.paragraphs[1].runs[0].text, "ef");
    EXPECT_EQ(d.paragraphs[1].runs[0].format, Format("Arial", 12));
}

TEST(RtfReader, DecodesBytesInTheCharsetOfTheFont) {
    // \'e9 is é under Windows-1252 (a \fcharset0 font) and half of a character under 932.
    const Document d = ReadRtf(
        "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 X;}{\\f2 Y;}}"
        "\\f0 caf\\'e9 \\'93\\f1\\'82\\'a0\\f2\\'82\\'a2}");
    EXPECT_EQ(d.PlainText(), U("café “あい"));
}

TEST(RtfReader, SkipsUnknownAndIgnorableDestinations) {
    const Document d = ReadRtf(
        "{\\rtf1{\\*\\unknown hidden {nested} text}{\\info{\\title T}}{\\header H}a\\foo12 b"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}{\\upr{ansi}{\\*\\ud{uni}}}}");
    EXPECT_EQ(d.PlainText(), "ablinkuni");
}

TEST(RtfReader, IgnoresWhatFollowsTheDocument) {
    // The explicit length 20 keeps the embedded NUL and the bytes after it in the input. Built
    // from the literal alone, the string would stop at the NUL.
    const Document d = ReadRtf(std::string("{\\rtf1 a}\r\n\0garbage}}}", 20));
    EXPECT_EQ(d.PlainText(), "a");
}

TEST(RtfReader, TheLastParMakesNoEmptyParagraph) {
    // A final \par closes the last paragraph without opening an empty one, but two in a row do
    // leave one. Even a body with no text yields one paragraph.
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\par}").paragraphs.size(), 1u);
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\par\\par}").paragraphs.size(), 2u);
    EXPECT_EQ(ReadRtf("{\\rtf1 a}").paragraphs.size(), 1u);
    EXPECT_EQ(ReadRtf("{\\rtf1}").paragraphs.size(), 1u);
}

TEST(RtfReader, SurvivesHostileInput) {
    const std::string deep(100000, '{');
    EXPECT_EQ(ReadFailure(deep), 321);
    // Nesting this deep fails with 321 even when every brace is closed.
    EXPECT_EQ(ReadFailure("{\\rtf1 " + deep + std::string(100000, '}') + "}"), 321);
    EXPECT_EQ(ReadFailure("{\\rtf1{\\*\\skip " + deep), 321);
    // A huge \fs loads, kept to the largest size.
    const Document big = ReadRtf("{\\rtf1\\fs2147483647 x}");
    EXPECT_DOUBLE_EQ(big.paragraphs[0].runs[0].format.size, kMaxFontSize);
    EXPECT_EQ(ReadFailure("{\\rtf1\\fs99999999999999 x}"), 321);
    // \u outside 16 bits loads as the replacement character.
    EXPECT_EQ(ReadRtf("{\\rtf1 \\u-99999 x}").PlainText(), QString(QChar(0xFFFD)));
    // A backslash at the end of input inside the group fails. After the closing brace it is
    // ignored, like any other trailing bytes.
    EXPECT_EQ(ReadFailure("{\\rtf1 abc\\"), 321);
    EXPECT_EQ(ReadFailure("{\\rtf1 abc}\\"), 0);
    // A \bin count larger than the remaining input fails, and so does a negative count.
    EXPECT_EQ(ReadFailure("{\\rtf1 {\\pict\\bin999999999 }}"), 321);
    EXPECT_EQ(ReadFailure("{\\rtf1 \\bin-5 abc}"), 321);
    // A hex escape cut after one digit, or followed by non-hex characters, fails. So does a
    // control word 100 letters long.
    EXPECT_EQ(ReadFailure("{\\rtf1 \\'8"), 321);
    EXPECT_EQ(ReadFailure("{\\rtf1 \\'zz}"), 321);
    EXPECT_EQ(ReadFailure("{\\rtf1 \\" + std::string(100, 'a') + "}"), 321);
    // A fallback skip count far beyond the remaining text still loads.
    EXPECT_EQ(ReadFailure("{\\rtf1 \\uc99999\\u12354 abc}"), 0);
    EXPECT_EQ(ReadFailure("{\\rtf1}}}}"), 0);
}

TEST(RtfReader, MutatedFilesLoadOrFailWith321) {
    const std::string seeds[] = {ReadFixture("richedit_japanese.rtf"), ReadFixture("unicode_escapes.rtf")};
    // The fixed seed makes every run apply the same mutations, so a failing round number can be
    // reproduced. Rounds alternate between the two seeds.
    std::mt19937 random(4);
    const char specials[] = "{}\\'*;0123456789-u ";
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = seeds[round % 2];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < edits && !bytes.empty(); ++k) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
            // The four edits are: overwrite a byte with an RTF syntax character; overwrite it with
            // any byte; erase 1 to 16 bytes; insert 1 to 4 copies of one syntax character.
            // Subtracting 1 from sizeof keeps the literal's terminating NUL out of the choice.
            case 0: bytes[at] = specials[random() % (sizeof specials - 1)]; break;
            case 1: bytes[at] = static_cast<char>(random() & 0xFF); break;
            case 2: bytes.erase(at, 1 + random() % 16); break;
            default: bytes.insert(at, 1 + random() % 4, specials[random() % (sizeof specials - 1)]); break;
            }
        }
        const int failure = ReadFailure(bytes);
        ASSERT_TRUE(failure == 0 || failure == 321) << "round " << round;
        if (failure != 0) continue;
        // What loads, the writer writes so that it loads back the same.
        Document d = ReadRtf(bytes);
        // Empty font names are set to "Base", the name WriteRtf is given below, before the round
        // trip is compared.
        for (Paragraph& p : d.paragraphs) {
            for (rtf::Run& r : p.runs)
                if (r.format.font.isEmpty()) r.format.font = "Base";
            if (p.mark.font.isEmpty()) p.mark.font = "Base";
        }
        ASSERT_EQ(ReadRtf(WriteRtf(d, "Base")), d) << "round " << round;
    }
    // The bound covers all 3000 rounds, including their round trips.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST(RtfReader, ManyParagraphsAndRunsStayLinear) {
    std::string bytes = "{\\rtf1 ";
    // Even iterations add a plain y and odd ones a bold x followed by \par. So i=0 and i=1 make
    // one paragraph of two runs, and 100000 iterations make 50000 paragraphs.
    for (int i = 0; i < 100000; ++i) bytes += (i % 2) ? "\\b x\\par " : "\\b0 y";
    bytes += "}";
    const auto started = std::chrono::steady_clock::now();
    const Document d = ReadRtf(bytes);
    EXPECT_EQ(d.paragraphs.size(), 50000u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// `paragraphs` paragraphs of `runs` runs of `characters` characters each, bold and plain in
// turn, and a last paragraph of `lastRuns` runs.
std::string Paragraphs(std::size_t paragraphs, std::size_t runs, std::size_t characters, std::size_t lastRuns = 0) {
    // Bold toggles across paragraph ends too, so neighbouring runs always differ and each stays a
    // run of its own. Trace: Paragraphs(1, 2, 3) builds "{\rtf1 \b0 xxx\b xxx\par }", which reads
    // as one paragraph, because the final \par adds none.
    std::string bytes = "{\\rtf1 ";
    bool bold = false;
    auto paragraph = [&](std::size_t n) {
        for (std::size_t r = 0; r < n; ++r, bold = !bold) bytes += (bold ? "\\b " : "\\b0 ") + std::string(characters, 'x');
        bytes += "\\par ";
    };
    for (std::size_t p = 0; p < paragraphs; ++p) paragraph(runs);
    if (lastRuns > 0) paragraph(lastRuns);
    return bytes + "}";
}

TEST(RtfReader, WhatIsTooLargeToShowIsRefusedAsSuchNotAsDamaged) {
    const struct {
        const char* limit;
        std::string within, beyond;
    } cases[] = {
        {"characters of a paragraph", Paragraphs(1, 1, kMaxRtfParagraphCharacters), Paragraphs(1, 1, kMaxRtfParagraphCharacters + 1)},
        {"runs of a paragraph", Paragraphs(1, kMaxRtfParagraphRuns, 1), Paragraphs(1, kMaxRtfParagraphRuns + 1, 1)},
        {"runs", Paragraphs(kMaxRtfRuns / 1000, 1000, 1), Paragraphs(kMaxRtfRuns / 1000, 1000, 1, 1)},
        {"paragraphs", Paragraphs(kMaxRtfParagraphs, 1, 1), Paragraphs(kMaxRtfParagraphs + 1, 1, 1)},
        {"characters", Paragraphs(kMaxRtfCharacters / kMaxRtfParagraphCharacters, 1, kMaxRtfParagraphCharacters),
         Paragraphs(kMaxRtfCharacters / kMaxRtfParagraphCharacters, 1, kMaxRtfParagraphCharacters, 1)},
    };
    // Each "within" case sits exactly at its limit and must load. Its "beyond" case adds one
    // character, one run or one paragraph and must fail with kTooLargeToShow, not 321.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFailure(c.within), 0) << c.limit;
        EXPECT_EQ(ReadFailure(c.beyond), kTooLargeToShow) << c.limit;
    }
    // The file of alternating bold runs that once took seconds and a gigabyte: refused as soon
    // as its first paragraph is seen to be too long.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadFailure(Paragraphs(1, 1'000'000, 1)), kTooLargeToShow);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// ---- writer ------------------------------------------------------------------------------

Document SampleDocument() {
    // The sample covers the following: a size that is not a whole half point (9.75); 5 and 156
    // points; black next to near-black; braces and a backslash in text; a character outside 16
    // bits, a tab and U+2028; an empty paragraph carrying only a mark; and all three alignments.
    Document d;
    Paragraph p0;
    AppendRun(p0, U("あいう"), Format("ＭＳ Ｐゴシック", 9.75));
    AppendRun(p0, U("漢字"), Format("Meiryo UI", 5, true, qRgb(0, 0, 1)));
    AppendRun(p0, U("abc{\\}"), Format("Arial", 156, false, qRgb(0, 0, 0), true, true));
    p0.mark = Format("Meiryo UI", 9.75);
    Paragraph p1;
    p1.alignment = kAlignCenter;
    AppendRun(p1, U("café \xF0\x9F\x98\x80\tx\xE2\x80\xA8y"), Format("游明朝", 30, false, qRgb(255, 0, 0)));
    p1.mark = Format("游明朝", 30);
    Paragraph p2;
    p2.alignment = kAlignRight;
    p2.mark = Format("Meiryo UI", 10);
    Paragraph p3;
    p3.alignment = kAlignRight;
    AppendRun(p3, U("右"), Format("Meiryo UI", 10, false, qRgb(0, 0, 255)));
    p3.mark = Format("Meiryo UI", 10);
    d.paragraphs = {p0, p1, p2, p3};
    return d;
}

TEST(RtfWriter, WritesSevenBitRtfWithCodePage932Pairs) {
    const std::string rtf = WriteRtf(SampleDocument(), U("Meiryo UI"));
    // Every byte is below 0x80. Non-ASCII text appears only as escapes.
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg932\\deff0", 0), 0u);
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset128 Meiryo UI;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\fcharset128 \\'82\\'6c\\'82\\'72 \\'82\\'6f"), std::string::npos);  // ＭＳ Ｐ
    EXPECT_NE(rtf.find("\\'82\\'a0\\'82\\'a2\\'82\\'a4"), std::string::npos);                 // あいう
    EXPECT_NE(rtf.find("\\red0\\green0\\blue1;"), std::string::npos);
    EXPECT_NE(rtf.find("\\red0\\green0\\blue0;"), std::string::npos);
    // 9.75 points is 19.5 half-points, which is written as \fs20. The extension group then carries
    // the exact size in hundredths. By the same rule, 156 points becomes \fs312 and 5 points
    // becomes \fs10.
    EXPECT_NE(rtf.find("\\fs20{\\*\\tavelinfs975}"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs312"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs10"), std::string::npos);
    EXPECT_NE(rtf.find("abc\\{\\\\\\}"), std::string::npos);
    EXPECT_NE(rtf.find("caf\\u233?"), std::string::npos);
    // The two UTF-16 surrogates are written as signed 16-bit numbers, for example -10179 = 55357 -
    // 65536. Each is followed by a one-character "?" fallback.
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);
    EXPECT_NE(rtf.find("\\tab x\\line y"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\qc"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\qr"), std::string::npos);
}

TEST(RtfWriter, RoundTripsTheModelExactly) {
    const Document d = SampleDocument();
    const Document back = ReadRtf(WriteRtf(d, U("Meiryo UI")));
    ASSERT_EQ(back.paragraphs.size(), d.paragraphs.size());
    for (std::size_t i = 0; i < d.paragraphs.size(); ++i) {
        EXPECT_EQ(back.paragraphs[i].alignment, d.paragraphs[i].alignment) << i;
        EXPECT_EQ(back.paragraphs[i].runs, d.paragraphs[i].runs) << i;
        EXPECT_EQ(back.paragraphs[i].mark, d.paragraphs[i].mark) << i;
    }
    EXPECT_EQ(back, d);
}

TEST(RtfWriter, ReadersWithoutTheSizeExtensionGetTheNearestHalfPoint) {
    std::string rtf = WriteRtf(SampleDocument(), U("Meiryo UI"));
    // Each extension group is erased up to and including its closing brace, which is what a reader
    // that drops it would see.
    for (std::size_t at; (at = rtf.find("{\\*\\tavelinfs")) != std::string::npos;)
        rtf.erase(at, rtf.find('}', at) - at + 1);
    const Document back = ReadRtf(rtf);
    // Without the extension, 9.75 reads back from \fs20 as 10. The 5-point run is unaffected.
    EXPECT_DOUBLE_EQ(back.paragraphs[0].runs[0].format.size, 10.0);
    EXPECT_DOUBLE_EQ(back.paragraphs[0].runs[1].format.size, 5.0);
}

TEST(RtfWriter, TheSizeExtensionYieldsToALaterFs) {
    // An editor that changed \fs after the extension wins.
    const Document d = ReadRtf("{\\rtf1\\fs20{\\*\\tavelinfs975}a\\fs30 b{\\*\\tavelinfs975}c}");
    ASSERT_EQ(d.paragraphs[0].runs.size(), 2u);
    EXPECT_DOUBLE_EQ(d.paragraphs[0].runs[0].format.size, 9.75);
    EXPECT_DOUBLE_EQ(d.paragraphs[0].runs[1].format.size, 15.0);
}

TEST(RtfWriter, EmptyDocumentRoundTrips) {
    Document d;
    // A document with no text still holds one paragraph, which carries the mark.
    d.paragraphs.emplace_back();
    d.paragraphs[0].mark = Format("Meiryo UI", 9.75);
    EXPECT_EQ(ReadRtf(WriteRtf(d, U("Meiryo UI"))), d);
}

TEST(RtfWriter, FontNamesWithSpecialCharactersRoundTrip) {
    Document d;
    Paragraph p;
    // The font name contains ';', which ends a font table entry, and the braces and backslash of
    // RTF syntax. The writer must escape all of them in the font table.
    AppendRun(p, "x", Format("A;B{c}\\d", 12));
    p.mark = Format("A;B{c}\\d", 12);
    d.paragraphs = {p};
    EXPECT_EQ(ReadRtf(WriteRtf(d, U("A;B{c}\\d"))), d);
}

TEST(RtfModel, ConvertsToAndFromATextDocument) {
    const Document d = SampleDocument();
    QTextDocument doc;
    ToTextDocument(d, doc);
    // One block for each of the four paragraphs, including the empty one, before the conversion
    // back is compared.
    EXPECT_EQ(doc.blockCount(), 4);
    EXPECT_EQ(FromTextDocument(doc), d);
}

}  // namespace
}  // namespace tavelin::rtf
