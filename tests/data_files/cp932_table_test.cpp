// The table decoder of record text gives exactly what the code page 932 conversion gives.
#include <gtest/gtest.h>

#include "data/cp932_table.h"
#include "platform/cp932.h"

namespace tavelin {
namespace {

// Appends into a fresh string, so the result compares directly with what FromCp932 returns.
std::string TableDecode(std::string_view bytes) {
    std::string out;
    AppendFromCp932(bytes, out);
    return out;
}

// Covers all 256 single bytes and all 65,536 byte pairs. ASSERT stops at the first mismatch rather
// than reporting thousands.
TEST(Cp932Table, EqualsTheConversionForEveryByteAndPair) {
    for (unsigned a = 0; a < 256; ++a) {
        const std::string one(1, char(a));
        ASSERT_EQ(TableDecode(one), FromCp932(one)) << a;
        for (unsigned b = 0; b < 256; ++b) {
            const std::string two{char(a), char(b)};
            ASSERT_EQ(TableDecode(two), FromCp932(two)) << a << " " << b;
        }
    }
}

// Covers text encoded from Unicode, a hand-written byte string whose length is given explicitly,
// and a long run of one repeated byte.
TEST(Cp932Table, EqualsTheConversionOnMixedText) {
    const std::string samples[] = {ToCp932("〒100-0001 東京都ｶﾀｶﾅ①～"), std::string("\x82\x82\xa0\x85\x40x\xff\x82", 8),
                                   std::string(400, '\x82')};
    for (const std::string& s : samples) EXPECT_EQ(TableDecode(s), FromCp932(s));
}

}  // namespace
}  // namespace tavelin
