// The comment template file: the built-in templates written on a first start, and the load
// into the message side's template grid (sorted, numbered, styled, every row shown).
#include <gtest/gtest.h>

#include <filesystem>

#include "message_side/comment_templates.h"
#include "message_side/message_side_fixture.h"
#include "platform/atomic_file.h"
#include "platform/workbook_file.h"

namespace tavelin {
namespace {

using CommentTemplates = MessageSide;

// Tests the comment template workbook and the template grid it fills. The fixture starts the
// program in a fresh folder, so the first test sees the file that the first start wrote. The later
// tests rewrite or remove the file and call ReloadTemplates to load it again. The checks cover the
// file's rows and texts, the grid's numbering, sort order, merges and styling, that an existing
// file is never rewritten, and that a missing or unreadable file does not stop the program.
TEST_F(CommentTemplates, FirstStartWritesTheBuiltInTemplatesAndShowsThemMerged) {
    const SheetCells sheet = LoadWorkbookSheet(TemplateFilePath(), kTemplateSheet);
    // The header row plus 100 built-in templates.
    ASSERT_EQ(sheet.size(), 101u);
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"プレゼント", "コメントテンプレート"}));
    EXPECT_EQ(sheet[1][1], "◯◯〔イベント名〕は一度行ってみたいと思っていました。当選したら自慢します！！ ");
    EXPECT_EQ(sheet[20][1], "◯◯といえば、◯◯！　いつも信頼して使っています！");
    EXPECT_EQ(sheet[98][1], "パスポートの有効期限は◯年◯月です！");
    int placeholders = 0, hints = 0, prizeHints = 0, trailingSpaces = 0;
    // Row 0 is the header, so counting starts at 1, and column 1 of each row holds the template
    // text.
    for (std::size_t i = 1; i < sheet.size(); ++i) {
        const QString text = QString::fromStdString(sheet[i][1]);
        // The bool adds as 0 or 1, so each text counts once however many markers it holds.
        placeholders += text.contains(QStringLiteral("◯◯"));
        const qsizetype open = text.indexOf(QStringLiteral("〔")), close = text.indexOf(QStringLiteral("〕"));
        // Only the first bracket pair of each text is looked at, and it counts only when the
        // closing bracket comes after the opening one.
        if (open >= 0 && close > open) {
            ++hints;
            prizeHints += text.mid(open, close - open + 1) == QStringLiteral("〔景品名〕");
        }
        // Some built-in texts end in a space, and this count shows that the write kept those
        // spaces.
        trailingSpaces += text.endsWith(' ');
    }
    EXPECT_EQ(placeholders, 58);
    EXPECT_EQ(hints, 27);
    EXPECT_EQ(prizeHints, 17);
    EXPECT_EQ(trailingSpaces, 12);

    // The grid puts a number column in front, so the file's present column shows in grid column 1
    // and the text in column 2.
    FlexGrid& grid = *form2().VSFlexGrid2;
    ASSERT_EQ(grid.Rows(), 101);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("プレゼント"));
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("イベントチケット"));
    EXPECT_EQ(grid.Text(100, 1), QStringLiteral("旅行・宿泊"));
    // The trailing space in a present name is kept in the grid as well.
    EXPECT_EQ(grid.Text(95, 1), QStringLiteral("本・CD・DVD "));
    for (int r = 1; r <= 100; ++r) EXPECT_EQ(grid.Text(r, 0), QString::number(r));
    // Merges are worked out on demand, so they are updated before spans are read: equal presents
    // in column 1 join, with rows 1 to 3 spanning 3 and rows 4 to 9 spanning 6.
    grid.UpdateMerges();
    EXPECT_EQ(grid.MergedRowSpan(1, 1), 3);
    EXPECT_EQ(grid.MergedRowSpan(4, 1), 6);
    EXPECT_EQ(grid.CellBackColor(0, 2), QColor(165, 34, 50));
    EXPECT_EQ(grid.CellForeColor(7, 0), QColor(255, 255, 255));
    EXPECT_EQ(grid.CellAlignment(0, 1), FlexAlign::CenterCenter);
    EXPECT_DOUBLE_EQ(grid.CellFontSize(50, 2), 9);
    EXPECT_DOUBLE_EQ(grid.RowHeight(0), 350);
    // A template row is taller than the 350-twip header so that its text fits.
    EXPECT_GT(grid.RowHeight(1), 350);
    EXPECT_EQ(grid.HighLight(), FlexHighLight::Never);
}

TEST_F(CommentTemplates, AFilePresentIsNeverReplacedAndLoadsSortedByPresent) {
    const std::string path = TemplateFilePath();
    SaveWorkbook(path, kTemplateSheet,
                 {{"プレゼント", "コメントテンプレート"}, {"b", "◯◯ b1"}, {"2", "two"}, {"A", "a1"}, {"10", "ten"},
                  {"b", "b2"}});
    // The file's bytes are kept to show that the reload does not write the file again.
    const std::string bytes = ReadWholeFile(path);
    FlexGrid& grid = *form2().VSFlexGrid2;
    // A hidden row and a cell colour set before the reload show that loading clears both.
    grid.SetRowHidden(3, true);
    grid.SetCellBackColor(2, 2, 2, 2, QColor(0, 255, 255));
    ReloadTemplates();
    EXPECT_EQ(ReadWholeFile(path), bytes);
    ASSERT_EQ(grid.Rows(), 6);
    // Presents sort as plain strings, so "10" comes before "2" and "A" before "b", while the two
    // "b" rows keep their file order; index 0 is empty so that r matches the grid row.
    const char* presents[] = {"", "10", "2", "A", "b", "b"};
    const char* texts[] = {"", "ten", "two", "a1", "◯◯ b1", "b2"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grid.Text(r, 0), QString::number(r));
        EXPECT_EQ(grid.Text(r, 1), QString::fromUtf8(presents[r])) << r;
        EXPECT_EQ(grid.Text(r, 2), QString::fromUtf8(texts[r])) << r;
        EXPECT_FALSE(grid.RowHidden(r)) << r;
    }
    EXPECT_FALSE(grid.CellBackColor(2, 2).isValid());

    // A file with only the header leaves the grid with just its header row.
    SaveWorkbook(path, kTemplateSheet, {{"プレゼント", "コメントテンプレート"}});
    ReloadTemplates();
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Text(0, 2), QStringLiteral("コメントテンプレート"));
}

TEST_F(CommentTemplates, AMissingFileIsWrittenAgainAndADamagedOneLeavesTheProgramRunning) {
    // With no file, the reload writes the built-in templates again, so all 101 rows come back.
    std::filesystem::remove(TemplateFilePath());
    ReloadTemplates();
    EXPECT_EQ(form2().VSFlexGrid2->Rows(), 101);

    // A damaged file is left as it is, the grid stays on screen and no message box appears.
    WriteFileAtomically(TemplateFilePath(), "not a workbook");
    ReloadTemplates();
    EXPECT_EQ(ReadWholeFile(TemplateFilePath()), "not a workbook");
    EXPECT_TRUE(form2().VSFlexGrid2->isVisibleTo(&form2()));
    EXPECT_TRUE(fixture.boxes.shown().empty());
}

}  // namespace
}  // namespace tavelin
