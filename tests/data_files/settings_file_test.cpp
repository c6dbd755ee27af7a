// The text form of the settings file: its defaults, writing and reading back by position, and
// files that end early or hold what they should not.
#include <gtest/gtest.h>

#include "data/settings_file.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "support/hex.h"

namespace tavelin {
namespace {

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return ToCp932(text);
}

TEST(SettingsFileText, DefaultsByteForByte) {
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
    EXPECT_EQ(bytes.substr(0, 10), FromHex("22 88b6 90e6 22 2c 31 0d0a"));  // "宛先",1 CR LF
}

TEST(SettingsFileText, RoundTripKeepsEveryValue) {
    SettingsValues written = DefaultSettings();
    written.CurrentEntryNumber = 12;
    written.CurrentApplicantNumber = -3;
    written.ReplacementTerm = "自転車, 電動";
    written.SelectedPostcardFile = "F0042.rtf";
    written.HonorificSetting = "2";
    written.SiteButtonNames[2] = "サイト";
    written.SiteButtonUrls[3] = "https://example.com/a?b=1,2";
    SettingsValues read;
    ParseSettingsFile(FormatSettingsFile(written, "2024/05/01 09:05"), read);
    EXPECT_EQ(read.CurrentEntryNumber, 12);
    EXPECT_EQ(read.CurrentApplicantNumber, -3);
    EXPECT_EQ(read.ReplacementTerm, written.ReplacementTerm);
    EXPECT_EQ(read.SelectedPostcardFile, written.SelectedPostcardFile);
    EXPECT_EQ(read.HonorificSetting, "2");
    EXPECT_EQ(read.SiteButtonNames, written.SiteButtonNames);
    EXPECT_EQ(read.SiteButtonUrls, written.SiteButtonUrls);
}

TEST(SettingsFileText, DoubleQuoteInsideATextIsLeftOutSoTheFileReadsBack) {
    SettingsValues written = DefaultSettings();
    written.ReplacementTerm = "a\"b";
    written.SiteButtonNames[1] = "\"x\"";
    SettingsValues read;
    ParseSettingsFile(FormatSettingsFile(written, "t"), read);
    EXPECT_EQ(read.ReplacementTerm, "ab");
    EXPECT_EQ(read.SiteButtonNames[1], "x");
    EXPECT_EQ(read.SiteButtonUrls[1], written.SiteButtonUrls[1]);
}

TEST(SettingsFileText, ReadsByPositionWhateverTheLabelsAndLineEnds) {
    SettingsValues read;
    ParseSettingsFile(ToCp932("x, 12.5 \ny,\" 7\"\nz,kw\n\n\"l\",F0003.rtf  \n,abc\nA,B\nC,D\nE,F\nG"), read);
    EXPECT_EQ(read.CurrentEntryNumber, 12);  // a half rounds to the even number
    EXPECT_EQ(read.CurrentApplicantNumber, 7);
    EXPECT_EQ(read.ReplacementTerm, "kw");
    EXPECT_EQ(read.SelectedPostcardFile, "F0003.rtf");
    EXPECT_EQ(read.HonorificSetting, "abc");
    EXPECT_EQ(read.SiteButtonNames[1], "A");
    EXPECT_EQ(read.SiteButtonUrls[3], "F");
}

TEST(SettingsFileText, MalformedFilesFailAfterTakingTheLinesBeforeTheFault) {
    struct Case {
        const char* name;
        std::string bytes;
        int failure;
        std::int32_t entryAfter;  // line 1's value, or the former 77 when line 1 failed
    } cases[] = {
        {"empty", "", kInputPastEnd, 77},
        {"nine lines", Lines({"\"宛先\",5", "a,6", "a,b", "a,b", "a,b", "a,b", "a,b", "a,b", "a,b"}),
         kInputPastEnd, 5},
        {"entry not a number", Lines({"\"宛先\",abc", "\"応募者\",6"}), 13, 77},
        {"applicant not a number", Lines({"\"宛先\",5", "\"応募者\",6x"}), 13, 5},
        {"entry too large", Lines({"\"宛先\",99999999999"}), 6, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsValues values;
        values.CurrentEntryNumber = 77;
        try {
            ParseSettingsFile(c.bytes, values);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), c.failure);
        }
        EXPECT_EQ(values.CurrentEntryNumber, c.entryAfter);
    }
}

// The selected message side must be a plain file name ending in .rtf before it is opened.
TEST(SettingsFileText, SelectedMessageSideMustBeAPlainRtfName) {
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
        SettingsValues back;
        ParseSettingsFile(FormatSettingsFile(values, "t"), back);
        EXPECT_EQ(back.SelectedPostcardFile, read) << stored;
    }
}

}  // namespace
}  // namespace tavelin
