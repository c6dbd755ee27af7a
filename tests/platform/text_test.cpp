/*
 * Checks by table that ToUpperNarrow turns full-width letters and digits, katakana, Japanese
 * punctuation and the ideographic space into upper-case half-width forms, and that TrimFixedField
 * cuts at the first NUL and then trims half-width spaces.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

namespace tavelin {
namespace {

TEST(ToUpperNarrow, UpperCasesThenNarrows) {
    const std::pair<const char*, const char*> cases[] = {
        {"ａｂｃ１２３", "ABC123"},
        {"abc Abc", "ABC ABC"},
        {"ガッコウ", "ｶﾞｯｺｳ"},
        {"パン", "ﾊﾟﾝ"},
        {"。「」、・ー", "｡｢｣､･ｰ"},
        {"東京都\u3000ひらがな", "東京都 ひらがな"},
        {"〒１２３－４５６７", "〒123-4567"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ToUpperNarrow(in), out) << in;
}

// In the fourth case the full-width space and the tab stay, so only half-width spaces are trimmed.
TEST(TrimFixedField, DropsFromFirstNulAndTrimsHalfWidthSpaces) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(300, '\0'), ""},
        {std::string("  ab  ") + std::string(10, '\0'), "ab"},
        {"  a b  ", "a b"},
        {"\u3000a\t ", "\u3000a\t"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TrimFixedField(in), out);
}

}  // namespace
}  // namespace tavelin
