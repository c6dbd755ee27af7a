// The grid's sort orders: one table of cases, the built-in template order, the
// strict weak ordering of the generic order, and the fixed row that never moves.
#include "platform/flex_grid_sort.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>

#include "platform/flex_grid.h"

namespace tavelin {
namespace {

// Builds a QStringList from UTF-8 literals so the Japanese and full-width texts come through
// intact.
QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

QStringList Sorted(const QStringList& in, FlexSort order) {
    // SortedPositions gets only a count and an accessor by index and returns the indexes in sorted
    // order; the loop maps them back to strings.
    const auto positions =
        SortedPositions(in.size(), [&](std::size_t i) -> const QString& { return in[static_cast<int>(i)]; }, order);
    QStringList out;
    for (std::size_t p : positions) out << in[static_cast<int>(p)];
    return out;
}

// Column 1 of rows 1..last of a grid whose column 2 holds each row's original position.
QStringList Column(const FlexGrid& grid, int col) {
    QStringList out;
    // Starts at FixedRows: with one fixed row the header is left out, with none row 0 is included.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) out << grid.Text(r, col);
    return out;
}

// One table row: the order to test, an input list and the exact list that order must produce.
struct SortCase {
    const char* name;
    FlexSort order;
    QStringList input;
    QStringList expected;
};

TEST(FlexGridSort, TableOfCases) {
    // Worked example for the first case: numbers first by value, -1, 2.5, 007 (7), 9, 10, 1,500
    // (1500), so a thousands comma still reads as a number; then texts, the two empty ones first,
    // "10a" as a text, and uppercase before lowercase.
    const std::vector<SortCase> cases = {
        {"generic ascending: numbers as numbers, before texts; empty first of the texts",
         FlexSort::GenericAscending,
         Strings({"10", "b", "", "9", "a", "-1", "1,500", "2.5", "B", "10a", "", "007"}),
         Strings({"-1", "2.5", "007", "9", "10", "1,500", "", "", "10a", "B", "a", "b"})},
        {"generic descending: the exact reverse, equal texts keep their order",
         FlexSort::GenericDescending,
         Strings({"10", "b", "", "9", "a", "-1", "1,500", "2.5", "B", "10a", "", "007"}),
         Strings({"b", "a", "B", "10a", "", "", "1,500", "10", "9", "007", "2.5", "-1"})},
        {"generic: dates are texts and sort as written",
         FlexSort::GenericAscending,
         Strings({"2020/10/01", "2020/02/01", "", "2019/12/31"}),
         Strings({"", "2019/12/31", "2020/02/01", "2020/10/01"})},
        {"generic: record numbers sort as numbers", FlexSort::GenericAscending,
         Strings({"1", "10", "11", "12", "2", "3"}), Strings({"1", "2", "3", "10", "11", "12"})},
        {"case-insensitive ascending: letters folded, stable for equal keys",
         FlexSort::NoCaseAscending,
         Strings({"b", "A", "a", "B", "ｂ", "Ａ", "ａ", "_", "10", "2", ""}),
         Strings({"", "10", "2", "_", "A", "a", "b", "B", "Ａ", "ａ", "ｂ"})},
        {"case-insensitive descending", FlexSort::NoCaseDescending,
         Strings({"b", "A", "a", "B", "10", "2", ""}), Strings({"b", "B", "A", "a", "2", "10", ""})},
        {"case-insensitive: record numbers sort as texts (10 before 2)", FlexSort::NoCaseAscending,
         Strings({"1", "2", "10", "11", "12", "3"}), Strings({"1", "10", "11", "12", "2", "3"})},
        {"case-insensitive: code page 932 byte order: hiragana, katakana, kanji, then half-width kana",
         FlexSort::NoCaseAscending, Strings({"漢字", "カナ", "かな", "ｶﾅ", "abc", "ABD"}),
         Strings({"abc", "ABD", "かな", "カナ", "漢字", "ｶﾅ"})},
        {"case-insensitive: time stamps newest first", FlexSort::NoCaseDescending,
         Strings({"2021/01/02 10:00:00", "2021/01/02 09:59:59", "2022/01/01 00:00:00"}),
         Strings({"2022/01/01 00:00:00", "2021/01/02 10:00:00", "2021/01/02 09:59:59"})},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked twice: on bare strings and through a grid.
        EXPECT_EQ(Sorted(c.input, c.order), c.expected);
        // The grid gives the same order for rows 1..last, and its fixed row stays where it is.
        FlexGrid grid;
        grid.SetRows(static_cast<int>(c.input.size()) + 1);
        grid.SetCols(3);
        grid.SetText(0, 1, QStringLiteral("header"));
        // Row 0's "000" would sort first numerically, so finding it still in row 0 shows the fixed
        // row took no part.
        grid.SetText(0, 2, QStringLiteral("000"));
        for (int i = 0; i < c.input.size(); ++i) {
            grid.SetText(i + 1, 1, c.input[i]);
            grid.SetText(i + 1, 2, QString::number(i));
        }
        // Sorts rows below the fixed row by column 1; column 2's indexes travel with them.
        grid.Sort(c.order, 1);
        EXPECT_EQ(Column(grid, 1), c.expected);
        EXPECT_EQ(grid.Text(0, 1), QStringLiteral("header"));
        EXPECT_EQ(grid.Text(0, 2), QStringLiteral("000"));
    }
}

// The 27 presents of the built-in templates, in their order.
const QStringList& Presents() {
    static const QStringList presents = Strings({
        "イベントチケット", "キッチン用品・日用品", "ゲーム・おもちゃ", "コスメ・美容", "スポーツ関連",
        "スポーツ用品", "ファッション", "ベビー・キッズ", "マスコミ・雑誌", "映画・試写会",
        "家電・パソコン", "健康グッズ", "健康関連", "現金", "雑貨・インテリア",
        "車・バイク・自転車", "出版社", "商品券・ギフト券", "招待・優待券", "食料品",
        "食料品・ドリンク", "大手チェーン店のお店", "地元密着のお店", "美容・ファッション関係", "文具",
        "本・CD・DVD ", "旅行・宿泊",
    });
    return presents;
}

TEST(FlexGridSort, BuiltInPresentsComeBackInTheTableOrder) {
    ASSERT_EQ(Presents().size(), 27);
    // A fixed seed makes every run shuffle the same way, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        // Each present several times, as its templates, in shuffled order.
        QStringList shuffled;
        // Three copies of each present, 81 rows in all.
        for (int k = 0; k < 3; ++k) shuffled << Presents();
        std::shuffle(shuffled.begin(), shuffled.end(), random);

        FlexGrid grid;
        grid.SetRows(shuffled.size() + 1);
        grid.SetCols(3);
        grid.SetText(0, 1, QStringLiteral("プレゼント"));
        for (int i = 0; i < shuffled.size(); ++i) grid.SetText(i + 1, 1, shuffled[i]);
        grid.Sort(FlexSort::NoCaseAscending, 1);
        QStringList distinct;
        for (const QString& p : Column(grid, 1))
            if (distinct.isEmpty() || distinct.back() != p) distinct << p;
        EXPECT_EQ(distinct, Presents());
        EXPECT_EQ(grid.Text(0, 1), QStringLiteral("プレゼント"));
        // The generic order (the template editor's save) gives the same order.
        grid.Sort(FlexSort::GenericAscending, 1);
        distinct.clear();
        for (const QString& p : Column(grid, 1))
            if (distinct.isEmpty() || distinct.back() != p) distinct << p;
        EXPECT_EQ(distinct, Presents());
    }
    // The trailing half-width space of "本・CD・DVD " is kept.
    EXPECT_TRUE(Presents()[25].endsWith(u' '));
}

TEST(FlexGridSort, GenericOrderIsAStrictWeakOrdering) {
    // 28 values near the border between numbers and texts: signs, leading zeros, commas,
    // exponents, trailing zeros, spaces, kana and kanji.
    const QStringList values = Strings({"", "0", "-0", "1", "01", "9", "10", "1,000", "1000", "1e3", "10a",
                                        "9a", "1a", "a", "A", "b", "-", "2.5", "2.50", "あ", "ア", "亜", " 5",
                                        "5 ", "x1", "1x", "1.5e2", "150"});
    // Every pair and all 28 × 28 × 28 = 21,952 triples are checked for irreflexivity, asymmetry,
    // transitivity and transitive incomparability, the properties a standard sort needs from its
    // comparison.
    for (const QString& a : values) {
        EXPECT_FALSE(GenericLess(a, a)) << a.toStdString();
        for (const QString& b : values) {
            if (GenericLess(a, b)) {
                EXPECT_FALSE(GenericLess(b, a)) << a.toStdString() << " " << b.toStdString();
            }
            for (const QString& c : values) {
                if (GenericLess(a, b) && GenericLess(b, c)) {
                    EXPECT_TRUE(GenericLess(a, c)) << a.toStdString() << " " << b.toStdString() << " " << c.toStdString();
                }
                // Incomparability is transitive.
                const bool ab = !GenericLess(a, b) && !GenericLess(b, a);
                const bool bc = !GenericLess(b, c) && !GenericLess(c, b);
                if (ab && bc) {
                    EXPECT_TRUE(!GenericLess(a, c) && !GenericLess(c, a));
                }
            }
        }
    }
    // The classic cycle of "numbers as numbers, else as text" cannot happen: 9 < 10 < 1a.
    EXPECT_TRUE(GenericLess(QStringLiteral("9"), QStringLiteral("10")));
    EXPECT_TRUE(GenericLess(QStringLiteral("10"), QStringLiteral("1a")));
    EXPECT_TRUE(GenericLess(QStringLiteral("9"), QStringLiteral("1a")));
}

TEST(FlexGridSort, RowsMoveWholeAndFixedCellsStay) {
    FlexGrid grid;
    grid.SetRows(5);
    grid.SetCols(3);
    grid.SetText(0, 0, QStringLiteral("▲"));
    // Rows 1 to 4 hold c, a, d, b; ascending gives a (row 2), b (row 4), c (row 1), d (row 3),
    // which column 0 then reads.
    const char* names[] = {"c", "a", "d", "b"};
    for (int r = 1; r <= 4; ++r) {
        grid.SetText(r, 0, QString::number(r));
        grid.SetText(r, 1, QString::fromUtf8(names[r - 1]));
        grid.SetText(r, 2, QStringLiteral("row %1").arg(r));
        // Heights 315, 330, 345 and 360 twips differ per row, so row "a" must carry its 330 to row
        // 1.
        grid.SetRowHeight(r, 300 + 15 * r);
    }
    // The colour on row "a" must follow it to row 1, and row 3, now holding "c", stays uncoloured.
    grid.SetCellBackColor(2, 1, 2, 2, QColor(0, 255, 255));  // row "a"
    // The hidden flag of "b" must follow it to row 2.
    grid.SetRowHidden(4, true);                               // row "b"
    grid.Sort(FlexSort::GenericAscending, 1);
    EXPECT_EQ(Column(grid, 1), Strings({"a", "b", "c", "d"}));
    EXPECT_EQ(Column(grid, 0), Strings({"2", "4", "1", "3"}));  // column 0 moves with its row
    EXPECT_EQ(grid.Text(1, 2), QStringLiteral("row 2"));
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(0, 255, 255));
    EXPECT_FALSE(grid.CellBackColor(3, 1).isValid());
    EXPECT_TRUE(grid.RowHidden(2));
    EXPECT_FALSE(grid.RowHidden(4));
    EXPECT_EQ(grid.RowHeight(1), 330);
    EXPECT_EQ(grid.Text(0, 0), QStringLiteral("▲"));
    // Without a fixed row every row takes part.
    grid.SetFixedRows(0);
    // With no fixed row, row 0's empty column 1 takes part too, and descending puts "d" into row
    // 0.
    grid.Sort(FlexSort::NoCaseDescending, 1);
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("d"));
}

TEST(FlexGridSort, Cp932BytesFoldOnlyLetters) {
    // The second argument switches folding: only with true are ASCII letters lowered.
    EXPECT_EQ(Cp932SortBytes(QStringLiteral("AbZ"), true), "abz");
    EXPECT_EQ(Cp932SortBytes(QStringLiteral("AbZ"), false), "AbZ");
    // "ソ" is 0x83 0x5C and "ア" 0x83 0x41: their second bytes are never folded.
    EXPECT_EQ(Cp932SortBytes(QStringLiteral("ア"), true), "\x83\x41");
    EXPECT_EQ(Cp932SortBytes(QStringLiteral("Ａｚ"), true), "\x82\x81\x82\x9A");
}

}  // namespace
}  // namespace tavelin
