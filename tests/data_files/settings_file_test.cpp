// The text form of the settings file: its defaults, writing and reading back by position, and
// files that end early or hold what they should not.
#include <gtest/gtest.h>

#include "data/settings_file.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "support/hex.h"
#include "support/settings_lines.h"

namespace tavelin {
namespace {

// Each line gets CR LF after it, the last one included, and the joined text is converted to CP932,
// which gives the bytes the settings file holds. For example, {"a", "b"} becomes "a\r\nb\r\n"
// before conversion.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return ToCp932(text);
}

TEST(SettingsFileText, DefaultsByteForByte) {
    // A fixed save time makes the tenth line predictable. The expected text shows the layout: a
    // quoted label, a comma, then either a bare number or a quoted text.
    const std::string bytes = FormatSettingsFile(DefaultSettings(), "2024/05/01 09:05");
    EXPECT_EQ(bytes, Lines({
                         "\"宛先\",1",
                         "\"応募者\",1",
                         "\"置換用語\",\"電動自転車\"",
                         "\"予備\",\"\"",
                         "\"選択応募葉書\",\"F0000.txt\"",
                         "\"敬称\",1",
                         "\"懸賞当確\",\"https://kensho-toukaku.example/\"",
                         "\"プレゼント大王\",\"https://present-daiou.example/\"",
                         "\"Lucky Dip\",\"https://lucky-dip.example/hagaki/\"",
                         "\"保存時間\",\"2024/05/01 09:05\"",
                     }));
    // Compares the first ten bytes with a hex literal that does not depend on ToCp932, so the
    // check does not rest only on the converter agreeing with itself.
    EXPECT_EQ(bytes.substr(0, 10), FromHex("22 88b6 90e6 22 2c 31 0d0a"));  // "宛先",1 CR LF
}

// A negative number and commas inside a text and inside a URL are used because a comma inside the
// quotes must not split the value when it is read back by position.
TEST(SettingsFileText, RoundTripKeepsEveryValue) {
    SettingsValues written = DefaultSettings();
    written.CurrentEntryNumber = 12;
    written.CurrentApplicantNumber = -3;
    written.ReplacementTerm = "自転車, 電動";
    written.SelectedPostcardFile = "F0042.rtf";
    written.HonorificSetting = "2";
    written.SiteButtonNames[2] = "サイト";
    written.SiteButtonUrls[3] = "https://example.com/a?b=1,2";
    const SettingsRead back = ParseSettingsFile(FormatSettingsFile(written, "2024/05/01 09:05"));
    EXPECT_FALSE(back.failure);
    const SettingsValues& read = back.values;
    EXPECT_EQ(read.CurrentEntryNumber, 12);
    EXPECT_EQ(read.CurrentApplicantNumber, -3);
    EXPECT_EQ(read.ReplacementTerm, written.ReplacementTerm);
    EXPECT_EQ(read.SelectedPostcardFile, written.SelectedPostcardFile);
    EXPECT_EQ(read.HonorificSetting, "2");
    EXPECT_EQ(read.SiteButtonNames, written.SiteButtonNames);
    EXPECT_EQ(read.SiteButtonUrls, written.SiteButtonUrls);
}

// The quote is dropped rather than escaped. The neighbouring URL must still read back unchanged,
// which shows that the line is still split at the right comma.
TEST(SettingsFileText, DoubleQuoteInsideATextIsLeftOutSoTheFileReadsBack) {
    SettingsValues written = DefaultSettings();
    written.ReplacementTerm = "a\"b";
    written.SiteButtonNames[1] = "\"x\"";
    const SettingsValues read = ParseSettingsFile(FormatSettingsFile(written, "t")).values;
    EXPECT_EQ(read.ReplacementTerm, "ab");
    EXPECT_EQ(read.SiteButtonNames[1], "x");
    EXPECT_EQ(read.SiteButtonUrls[1], written.SiteButtonUrls[1]);
}

// CR LF, LF alone and CR alone are each tried. Appending a break and "x" to every text must write
// the same bytes as the untouched values. A replacement term that starts with a break keeps
// nothing, which is why the expected value is cleared.
TEST(SettingsFileText, AValueKeepsWhatComesBeforeItsFirstLineBreakSoTheFileKeepsTenLines) {
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        SettingsValues written = GoodSettings();
        const auto broken = [&](const std::string& text) { return text + lineBreak + "x"; };
        written.ReplacementTerm = lineBreak + std::string("x");
        written.SelectedPostcardFile = broken(written.SelectedPostcardFile);
        written.HonorificSetting = broken(written.HonorificSetting);
        for (int i = 1; i <= 3; ++i) {
            written.SiteButtonNames[i] = broken(written.SiteButtonNames[i]);
            written.SiteButtonUrls[i] = broken(written.SiteButtonUrls[i]);
        }
        const std::string bytes = FormatSettingsFile(written, "2024/05/01 09:05");
        SettingsValues expected = GoodSettings();
        expected.ReplacementTerm.clear();
        EXPECT_EQ(bytes, FormatSettingsFile(expected, "2024/05/01 09:05"));
    }
}

// The labels differ from the real ones, lines end in LF alone, and the file has no final break.
// Values are still taken by position: spaces around a bare value are trimmed, " 7" in quotes
// becomes 7, the empty fourth line is accepted, and the label-only last line does not count as a
// failure.
TEST(SettingsFileText, ReadsByPositionWhateverTheLabelsAndLineEnds) {
    const SettingsRead back =
        ParseSettingsFile(ToCp932("x, 12.5 \ny,\" 7\"\nz,kw\n\n\"l\",F0003.rtf  \n,abc\nA,B\nC,D\nE,F\nG"));
    EXPECT_FALSE(back.failure);
    const SettingsValues& read = back.values;
    EXPECT_EQ(read.CurrentEntryNumber, 12);  // a half rounds to the even number
    EXPECT_EQ(read.CurrentApplicantNumber, 7);
    EXPECT_EQ(read.ReplacementTerm, "kw");
    EXPECT_EQ(read.SelectedPostcardFile, "F0003.rtf");
    EXPECT_EQ(read.HonorificSetting, "abc");
    EXPECT_EQ(read.SiteButtonNames[1], "A");
    EXPECT_EQ(read.SiteButtonUrls[3], "F");
}

TEST(SettingsFileText, ALineThatCannotBeReadTakesItsDefaultAndTheOthersAreStillRead) {
    const std::string good = GoodSettingsFile();
    struct Case {
        const char* name;
        std::string bytes;
        int failure;  // the first fault's number
        std::initializer_list<int> defaulted;
    } cases[] = {
        {"empty", "", 62, {1, 2, 3, 5, 6, 7, 8, 9}},
        {"nine lines", good.substr(0, good.rfind("\"\x95\xdb")), 62, {}},  // up to "保存時間"
        {"cut inside line 8", good.substr(0, good.find("https://b.ex") + 12), 62, {8, 9}},
        {"entry not a number", GoodSettingsFile({{1, "\"宛先\",abc"}}), 13, {1}},
        {"applicant beyond 32 bits", GoodSettingsFile({{2, "\"応募者\",99999999999"}}), 6, {2}},
        {"keyword's quote left open", GoodSettingsFile({{3, "\"置換用語\",\"kw"}}), 62, {3}},
        {"site button without its URL", GoodSettingsFile({{7, "\"当確\""}}), 62, {7}},
        {"two faults, the first reported", GoodSettingsFile({{2, "\"応募者\",x"}, {9, "\"ディップ"}}), 13, {2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsRead read = ParseSettingsFile(c.bytes);
        ASSERT_TRUE(read.failure);
        EXPECT_EQ(read.failure->number(), c.failure);
        // Comparing the formatted bytes checks every field at once, including those the case does
        // not name.
        EXPECT_EQ(FormatSettingsFile(read.values, "t"), FormatSettingsFile(GoodSettingsWithDefaults(c.defaulted), "t"));
    }
}

// The selected message side must be a plain file name ending in .rtf before it is opened.
TEST(SettingsFileText, SelectedMessageSideMustBeAPlainRtfName) {
    // Each pair holds the stored name and the name read back. Names ending in lowercase .rtf with
    // something before the extension are kept, even with spaces or Japanese. "F0000.txt" and ""
    // pass through unchanged. Any other name falls back to "F0000.txt", including an uppercase
    // extension, a bare ".rtf", separators of either kind, parent references and a tab.
    const std::pair<const char*, const char*> cases[] = {
        {"F0001.rtf", "F0001.rtf"},       {"F9999.rtf", "F9999.rtf"},
        {"memo.rtf", "memo.rtf"},         {"応募 メモ.rtf", "応募 メモ.rtf"},
        {"F0000.txt", "F0000.txt"},       {"", ""},
        {"F0001.txt", "F0000.txt"},       {"memo.RTF", "F0000.txt"},
        {".rtf", "F0000.txt"},            {"../../設定.int", "F0000.txt"},
        {"../memo.rtf", "F0000.txt"},     {"..\\memo.rtf", "F0000.txt"},
        {"sub/memo.rtf", "F0000.txt"},    {"sub\\memo.rtf", "F0000.txt"},
        {"/etc/memo.rtf", "F0000.txt"},   {"a\tb.rtf", "F0000.txt"},
    };
    for (auto [stored, read] : cases) {
        SettingsValues values = DefaultSettings();
        values.SelectedPostcardFile = stored;
        // The name goes through format and parse, so the rule is enforced when the file is read,
        // not when it is written.
        EXPECT_EQ(ParseSettingsFile(FormatSettingsFile(values, "t")).values.SelectedPostcardFile, read) << stored;
    }
}

}  // namespace
}  // namespace tavelin
