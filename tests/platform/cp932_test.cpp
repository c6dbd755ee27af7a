#include <gtest/gtest.h>
#include <iconv.h>

#include <QString>
#include <chrono>

#include "platform/cp932.h"

namespace tavelin {
namespace {

struct Cp932Case {
    const char* utf8;
    const char* bytes;
};

TEST(Cp932, EncodesWindows31JCharactersBothWays) {
    const Cp932Case cases[] = {
        {"abc 123", "abc 123"},
        {"あ", "\x82\xa0"},
        {"①", "\x87\x40"},           // NEC special character
        {"～", "\x81\x60"},           // full-width tilde, as Windows maps it
        {"髙", "\xfb\xfc"},           // IBM extension
        {"ｶﾞ", "\xb6\xde"},           // half-width katakana are single bytes
        {"〒", "\x81\xa7"},
        {"\xe3\x80\x80", "\x81\x40"},  // ideographic space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp932(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(FromCp932(c.bytes), c.utf8) << c.utf8;
    }
}

// The conversion from UTF-16 that sort keys use gives the bytes of the conversion from UTF-8:
// for every character that code page 932 decodes to, for characters that only encode to it,
// for characters without a form and for surrogates.
TEST(Cp932, EncodingFromUtf16MatchesEncodingFromUtf8) {
    std::string every;
    for (unsigned lead = 0x20; lead < 0x100; ++lead) {
        if (!IsCp932LeadByte(lead)) {
            every += char(lead);
            continue;
        }
        for (unsigned trail = 0x40; trail < 0xFD; ++trail) every += {char(lead), char(trail)};
    }
    const QString decoded = QString::fromStdString(FromCp932(every));
    const auto utf16 = [](const QString& text) {
        return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    };
    EXPECT_EQ(ToCp932(utf16(decoded)), ToCp932(decoded.toStdString()));
    for (const QString& text : {QStringLiteral("−¥¦"), QStringLiteral("a\U0001F600b"), QStringLiteral("éÿ€")})
        EXPECT_EQ(ToCp932(utf16(text)), ToCp932(text.toStdString())) << text.toStdString();
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(ToCp932(std::u16string_view(lone, 3)), "a?b");
}

TEST(Cp932, DecodingBadBytesNeverFails) {
    EXPECT_EQ(FromCp932("a\x82"), "a\xEF\xBF\xBD");        // lead byte cut off at the end
    EXPECT_EQ(FromCp932("\xa0z"), "\xEF\xBF\xBDz");        // byte with no character
    EXPECT_EQ(ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");    // emoji has no code page 932 form
}

// The one-character conversion of iconv itself, "?" when it has none.
std::string IconvCp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    char out[8];
    char* src = const_cast<char*>(utf8.data());
    std::size_t srcLeft = utf8.size();
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    return ok ? std::string(out, dst) : "?";
}

std::string Utf8(char32_t ch) { return QString::fromUcs4(&ch, 1).toStdString(); }

TEST(Cp932, EncodesEveryCharacterOfThePlaneAsIconvDoes) {
    std::string text;
    std::string expected;
    for (char32_t ch = 1; ch < 0x10000; ++ch) {
        if (ch >= 0xD800 && ch < 0xE000) continue;
        const std::string one = Utf8(ch);
        text += one;
        expected += IconvCp932(one);
    }
    EXPECT_EQ(ToCp932(text), expected);
}

TEST(Cp932, MalformedUtf8BecomesOneQuestionMarkPerSequence) {
    const Cp932Case cases[] = {
        {"\xED\xA0\x80x", "?x"},                  // a surrogate
        {"\xC0\x80x", "?x"},                       // overlong
        {"\xF4\x90\x80\x80x", "?x"},             // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80x", "??x"},       // no such lead byte
        {"\xE3\x41\x42\x43", "?C"},              // a lead byte without its trail bytes
        {"\x80x", "?x"},                           // a trail byte alone
        {"a\xE3\x81", "a?"},                       // cut off at the end
        {"\xFFx", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToCp932(c.utf8), c.bytes) << ::testing::PrintToString(std::string(c.utf8));
}

TEST(Cp932, ExactFormsAreThoseThatDecodeBackToTheCharacter) {
    EXPECT_EQ(Cp932Exact(U'A'), "A");
    EXPECT_EQ(Cp932Exact(U'あ'), "\x82\xa0");
    EXPECT_EQ(ToCp932("\xC2\xA5"), "\x5c");  // YEN SIGN is written as a backslash ...
    EXPECT_EQ(Cp932Exact(U'\u00A5'), "");    // ... which reads back as a backslash
    EXPECT_EQ(Cp932Exact(U'\U0001F600'), "");
}

TEST(Cp932, CharactersOutsideTheCodePageCostNoMoreThanTheOthers) {
    std::string outside;
    std::string held;
    for (int i = 0; i < 100000; ++i) {
        outside += Utf8(i % 2 ? 0x1F300 + i % 0x340 : 0x20000 + i % 0x2000);
        held += Utf8(U'亜');
    }
    ToCp932(outside);  // the first meeting of each character is looked up once
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ToCp932(outside), std::string(100000, '?'));
    const auto outsideTime = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(ToCp932(held).size(), 200000u);
    const auto heldTime = std::chrono::steady_clock::now() - started - outsideTime;
    // Both take a millisecond or so; iconv alone took seconds for the first.
    EXPECT_LT(outsideTime, std::chrono::milliseconds(200));
    EXPECT_LT(outsideTime, 20 * heldTime + std::chrono::milliseconds(20));
}

TEST(Cp932, CutNeverSplitsADoubleByteCharacter) {
    const std::string bytes = ToCp932("aあい");  // 1 + 2 + 2 bytes
    EXPECT_EQ(CutCp932(bytes, 5), bytes);
    EXPECT_EQ(CutCp932(bytes, 4), ToCp932("aあ"));
    EXPECT_EQ(CutCp932(bytes, 2), "a");
    EXPECT_EQ(CutCp932(bytes, 0), "");
    EXPECT_EQ(ToFixedCp932("aあい", 4), ToCp932("aあ") + " ");
    EXPECT_EQ(ToFixedCp932("", 3), "   ");
}

}  // namespace
}  // namespace tavelin
