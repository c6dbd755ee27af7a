#include <gtest/gtest.h>

#include <QString>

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
