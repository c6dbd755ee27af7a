/*
 * Checks that SplitIntoAddresseeLines turns pasted text into seven addressee lines, numbered 1 to
 * 7. Pieces are split at spaces, ideographic spaces and any line break, and unused lines are left
 * empty. The expected lines also show upper-casing, full-width letters and digits made half-width,
 * and katakana made half-width.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "address_side/pasted_terms.h"

namespace tavelin {
namespace {

struct SplitCase {
    const char* pasted;
    std::array<const char*, 7> lines;
};

TEST(SplitIntoAddresseeLines, SplitsAtSpacesAndLineBreaksKeepingTheFirstSeven) {
    // A tab does not split, so "a\tb c" gives "A\tB" and "C". Runs of spaces, and spaces at either
    // end, make no empty lines between pieces.
    const SplitCase cases[] = {
        {"〒100-0001 東京都千代田区 丸の内1-1 ABC株式会社 総務部 懸賞係",
         {"〒100-0001", "東京都千代田区", "丸の内1-1", "ABC株式会社", "総務部", "懸賞係", ""}},
        {"〒100-0001\r\n東京都千代田区\r\n丸の内1-1\r\nABC株式会社\r\n総務部\r\n懸賞係",
         {"〒100-0001", "東京都千代田区", "丸の内1-1", "ABC株式会社", "総務部", "懸賞係", ""}},
        // Line breaks as this platform's clipboard gives them (LF alone) separate pieces too.
        {"〒100-0001\n東京都千代田区\n丸の内1-1", {"〒100-0001", "東京都千代田区", "丸の内1-1", "", "", "", ""}},
        {"abc\u3000def", {"ABC", "DEF", "", "", "", "", ""}},
        {"ＡＢＣ １２３ ｶﾞｯｺｳ ガッコウ", {"ABC", "123", "ｶﾞｯｺｳ", "ｶﾞｯｺｳ", "", "", ""}},
        {"  A   B  ", {"A", "B", "", "", "", "", ""}},
        {"a\tb c", {"A\tB", "C", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", ""}},
        // The save rewrites the paste area as the lines each followed by one space.
        {"100-0001 東京都 千代田区  ABC株式会社    ", {"100-0001", "東京都", "千代田区", "ABC株式会社", "", "", ""}},
        {"〒000-0000 サンプル郵便局私書箱1号 夏野菜サンプルキャンペーン事務局 「夏野菜サンプルキャンペーン」係",
         {"〒000-0000", "ｻﾝﾌﾟﾙ郵便局私書箱1号", "夏野菜ｻﾝﾌﾟﾙｷｬﾝﾍﾟｰﾝ事務局", "｢夏野菜ｻﾝﾌﾟﾙｷｬﾝﾍﾟｰﾝ｣係", "", "", ""}},
    };
    for (const SplitCase& c : cases) {
        const auto lines = SplitIntoAddresseeLines(QString::fromUtf8(c.pasted));
        // Each failure names its pasted text and the line number that differed.
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(lines[i], QString::fromUtf8(c.lines[i - 1])) << c.pasted << " line " << i;
    }
}

// The pieces "1" to "30", joined by single spaces, give the lines "1" to "7"; everything after the
// seventh piece is dropped.
TEST(SplitIntoAddresseeLines, ThirtyPiecesKeepTheFirstSeven) {
    QStringList pieces;
    for (int i = 1; i <= 30; ++i) pieces << QString::number(i);
    const auto lines = SplitIntoAddresseeLines(pieces.join(QLatin1Char(' ')));
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(lines[i], QString::number(i));
}

}  // namespace
}  // namespace tavelin
