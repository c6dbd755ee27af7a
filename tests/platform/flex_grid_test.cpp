// FlexGrid's facilities without the mouse: size, cells, formats, columns and rows,
// fitting, merging, the current cell and what the grid paints.
#include "platform/flex_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTableView>

#include <vector>

#include "platform/twips.h"

namespace tavelin {
namespace {

// Three passes of the event loop let queued work run: showing, layout and deferred updates such as
// the merges below.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST(FlexGrid, StartsAsTheOriginalControl) {
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 50);
    EXPECT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.MouseRow(), -1);
    EXPECT_EQ(grid.MouseCol(), -1);
}

TEST(FlexGrid, SizeAndTexts) {
    FlexGrid grid;
    grid.SetRows(4);
    grid.SetCols(3);
    grid.SetText(0, 1, QStringLiteral("懸賞名・景品"));
    grid.SetText(3, 2, QStringLiteral("当選"));
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("懸賞名・景品"));
    EXPECT_EQ(grid.Text(3, 2), QStringLiteral("当選"));
    // Reading outside the grid gives an empty string.
    EXPECT_EQ(grid.Text(4, 0), QString());   // outside
    // Writing outside is ignored and adds no row or column.
    grid.SetText(9, 9, QStringLiteral("x"));  // outside: nothing
    // Growing keeps existing texts; new cells start empty.
    grid.SetRows(6);
    EXPECT_EQ(grid.Text(5, 2), QString());
    EXPECT_EQ(grid.Text(3, 2), QStringLiteral("当選"));
    // Shrinking drops column 2's texts, and growing back does not restore them.
    grid.SetCols(2);
    EXPECT_EQ(grid.Text(3, 2), QString());
    grid.SetCols(3);
    EXPECT_EQ(grid.Text(3, 2), QString());
    // Corners are inclusive: rows 1 to 2 and columns 1 to 2 get the text, row 3 does not.
    grid.SetTextRange(1, 1, 2, 2, QStringLiteral("■"));
    EXPECT_EQ(grid.Text(2, 1), QStringLiteral("■"));
    EXPECT_EQ(grid.Text(3, 1), QString());

    // InsertRow(1) shifts rows down, so the ■ of row 1 is now in row 2.
    grid.InsertRow(1);
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.Text(1, 1), QString());
    EXPECT_EQ(grid.Text(2, 1), QStringLiteral("■"));
    // An index equal to Rows() appends a row at the end.
    grid.InsertRow(grid.Rows());
    EXPECT_EQ(grid.Rows(), 8);
    grid.RemoveRow(1);
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("■"));
    EXPECT_EQ(grid.Rows(), 7);

    grid.SetCellBackColor(1, 1, 1, 1, QColor(255, 255, 0));
    // Text clears every text, row 0 included, and keeps formats; Formatting does the reverse;
    // Clear() with no argument does both.
    grid.Clear(FlexClear::Text);
    EXPECT_EQ(grid.Text(0, 1), QString());
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(255, 255, 0));
    grid.SetText(1, 1, QStringLiteral("a"));
    grid.Clear(FlexClear::Formatting);
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("a"));
    EXPECT_FALSE(grid.CellBackColor(1, 1).isValid());
    grid.Clear();
    EXPECT_EQ(grid.Text(1, 1), QString());
}

TEST(FlexGrid, FixedRowsAndColumns) {
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetText(0, 0, QStringLiteral("corner"));
    grid.SetText(1, 1, QStringLiteral("data"));
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    EXPECT_EQ(grid.Text(0, 0), QStringLiteral("corner"));  // coordinates stay the grid's
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("data"));
    grid.SetFixedRows(5);  // at most 1
    EXPECT_EQ(grid.FixedRows(), 1);
    // With no rows, fixed rows drop to 0 and there is no current row (-1); adding rows and a fixed
    // row again puts the current row at 1.
    grid.SetRows(0);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Row(), -1);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(FlexGrid, RowHeightsAndColumnWidthsInTwips) {
    FlexGrid grid;
    grid.SetRows(4);
    grid.SetCols(4);
    // -1 sets every row, rows added later included; an explicit row such as 0 overrides it.
    grid.SetRowHeight(-1, 400);
    grid.SetRowHeight(0, 350);
    EXPECT_EQ(grid.RowHeight(0), 350);
    EXPECT_EQ(grid.RowHeight(3), 400);
    grid.SetRows(6);
    EXPECT_EQ(grid.RowHeight(5), 400);  // rows added later take the height of every row
    grid.SetColWidth(-1, 1100);
    grid.SetColWidth(0, 600);
    EXPECT_EQ(grid.ColWidth(0), 600);
    EXPECT_EQ(grid.ColWidth(2), 1100);

    grid.resize(800, 400);
    grid.show();
    Settle();
    EXPECT_EQ(grid.CellRect(0, 1).height(), Px(350));
    EXPECT_EQ(grid.CellRect(2, 1).height(), Px(400));
    EXPECT_EQ(grid.CellRect(2, 0).width(), Px(600));
    // Every cell edge lies at its twips position rounded once to pixels.
    EXPECT_EQ(grid.CellRect(1, 1).topLeft(), QPoint(Px(600), Px(350)));
    // Cell (3, 3) starts at 600 + 2 × 1100 = 2800 twips across and 350 + 2 × 400 = 1150 down, and
    // ends at 3900 and 1550; each edge is Px of its own sum.
    EXPECT_EQ(grid.CellRect(3, 3).topLeft(), QPoint(Px(600 + 2 * 1100), Px(350 + 2 * 400)));
    EXPECT_EQ(grid.CellRect(3, 3).bottomRight() + QPoint(1, 1), QPoint(Px(600 + 3 * 1100), Px(350 + 3 * 400)));
    // A size of 0 hides the row or the column.
    grid.SetRowHeight(2, 0);
    EXPECT_TRUE(grid.CellRect(2, 1).isEmpty());
    // Row 3 moves up to where row 2 began.
    EXPECT_EQ(grid.CellRect(3, 1).top(), Px(350) + Px(400));
}

// The schedule's month calendar: 29 rows and 15 columns of mixed sizes, no fixed
// cells. Frames are placed from sums of twips; the cells must lie exactly there.
TEST(FlexGrid, CellEdgesFollowTwipsPositionsAsTheCalendarNeeds) {
    FlexGrid grid;
    grid.SetRows(29);
    grid.SetCols(15);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    // No fixed cells and no border put the client origin at (0, 0), so twips sums start at the
    // widget corner.
    grid.SetBorderStyle(FlexBorder::None);
    std::vector<int> heights(29), widths(15);
    for (int r = 0; r < 29; ++r) {
        const int inWeek = (r - 2) % 4;
        // Rows 0 and 28 are 40 twips and row 1 is 300; from row 2 each week takes four rows of 40,
        // 300, 250, 250, and rows 26 and 27 are 0, leaving six weeks.
        heights[r] = r == 0 || r == 28 ? 40 : r == 1 ? 300 : r >= 26 ? 0 : inWeek == 0 ? 40 : inWeek == 1 ? 300 : 250;
        grid.SetRowHeight(r, heights[r]);
    }
    for (int c = 0; c < 15; ++c) {
        // Column 0 is 90 twips, each odd (day) column 750 with 70-twips columns between, and
        // column 14 is 20.
        widths[c] = c == 0 ? 90 : c == 14 ? 20 : c % 2 == 1 ? 750 : 70;
        grid.SetColWidth(c, widths[c]);
    }
    grid.resize(Px(5830), Px(5870));
    grid.show();
    Settle();
    EXPECT_EQ(grid.ClientOrigin(), QPoint(0, 0));
    for (int k = 1; k <= 42; ++k) {
        // Day k sits in row 3 + 4 × week and column 1 + 2 × weekday; day 9 is row 7, column 3,
        // left 90 + 750 + 70 = 910 and top 40 + 300 + 40 + 300 + 250 + 250 + 40 = 1220 twips.
        const int row = 3 + 4 * ((k - 1) / 7), col = 1 + 2 * ((k - 1) % 7);
        int left = 0, top = 0;
        for (int c = 0; c < col; ++c) left += widths[c];
        for (int r = 0; r < row; ++r) top += heights[r];
        EXPECT_EQ(grid.CellRect(row, col).topLeft(), QPoint(Px(left), Px(top))) << "day cell " << k;
        // The day's three rows of 300, 250 and 250 end exactly at the summed twips as well.
        EXPECT_EQ(grid.CellRect(row + 2, col).bottom() + 1, Px(top + 300 + 250 + 250)) << "day cell " << k;
    }
    EXPECT_TRUE(grid.CellRect(26, 1).isEmpty());  // zero height
    // Day 1 starts at (90, 380) twips; a point 2 pixels inside maps back to row 3, column 1.
    EXPECT_EQ(grid.RowAt(QPoint(Px(90) + 2, Px(380) + 2)), 3);
    EXPECT_EQ(grid.ColAt(QPoint(Px(90) + 2, Px(380) + 2)), 1);
}

TEST(FlexGrid, CellFormatsOverRanges) {
    FlexGrid grid;
    grid.SetRows(5);
    grid.SetCols(4);
    // Arguments are first row, first column, last row, last column: here all of column 0.
    grid.SetCellBackColor(0, 0, 4, 0, QColor(165, 34, 50));
    grid.SetCellForeColor(0, 0, 0, 3, QColor(255, 255, 255));
    grid.SetCellAlignment(0, 1, 0, 3, FlexAlign::CenterCenter);
    grid.SetCellFontName(2, 1, 2, 2, QStringLiteral("Meiryo UI"));
    grid.SetCellFontSize(1, 1, 4, 3, 9);
    grid.SetCellFontBold(3, 3, 2, 2, true);  // reversed corners
    grid.SetCellFontItalic(2, 2, 2, 2, true);
    grid.SetCellFontUnderline(2, 2, 2, 2, true);
    grid.SetCellFontStrikethrough(2, 2, 2, 2, true);
    EXPECT_EQ(grid.CellBackColor(3, 0), QColor(165, 34, 50));
    EXPECT_FALSE(grid.CellBackColor(3, 1).isValid());
    EXPECT_EQ(grid.CellForeColor(0, 2), QColor(255, 255, 255));
    EXPECT_EQ(grid.CellAlignment(0, 2), FlexAlign::CenterCenter);
    // Row 1 lies outside the alignment range and stays General.
    EXPECT_EQ(grid.CellAlignment(1, 2), FlexAlign::General);
    EXPECT_EQ(grid.CellFontName(2, 1), QStringLiteral("Meiryo UI"));
    EXPECT_EQ(grid.CellFontSize(4, 3), 9);
    EXPECT_TRUE(grid.CellFontBold(3, 3));
    EXPECT_TRUE(grid.CellFontBold(2, 2));
    EXPECT_FALSE(grid.CellFontBold(1, 1));
    EXPECT_TRUE(grid.CellFontItalic(2, 2));
    EXPECT_TRUE(grid.CellFontUnderline(2, 2));
    EXPECT_TRUE(grid.CellFontStrikethrough(2, 2));
    // Plain again over every cell; back colour 0 shows the grid's own colour again.
    grid.SetCellFontBold(0, 0, 4, 3, false);
    grid.SetCellFontStrikethrough(0, 0, 4, 3, false);
    EXPECT_FALSE(grid.CellFontBold(3, 3));
    EXPECT_FALSE(grid.CellFontStrikethrough(2, 2));
    // Black resets the cell, as the invalid colour read back shows.
    grid.SetCellBackColor(0, 0, 4, 0, QColor(0, 0, 0));
    EXPECT_FALSE(grid.CellBackColor(3, 0).isValid());
    grid.SetCellBackColor(1, 1, 1, 1, QColor(0, 0, 1));  // RGB(0,0,1) is a colour, not a reset
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(0, 0, 1));
    // An invalid QColor resets as well.
    grid.SetCellBackColor(1, 1, 1, 1, QColor());
    EXPECT_FALSE(grid.CellBackColor(1, 1).isValid());
    // Ranges are clipped; nothing outside the grid is touched.
    grid.SetCellBackColor(-5, -5, 100, 100, QColor(255, 255, 0));
    // The range is clipped to the grid, so its last cell (4, 3) still gets the colour.
    EXPECT_EQ(grid.CellBackColor(4, 3), QColor(255, 255, 0));
}

TEST(FlexGrid, ColumnSettingsAndHiddenRows) {
    FlexGrid grid;
    grid.SetRows(4);
    grid.SetCols(9);
    // -1 applies to every column; column 1's own setting overrides it.
    grid.SetColAlignment(-1, FlexAlign::CenterCenter);
    grid.SetColAlignment(1, FlexAlign::LeftCenter);
    EXPECT_EQ(grid.ColAlignment(2), FlexAlign::CenterCenter);
    EXPECT_EQ(grid.CellAlignment(2, 1), FlexAlign::LeftCenter);
    EXPECT_EQ(grid.CellAlignment(0, 1), FlexAlign::General);  // fixed rows keep their own
    grid.SetColHidden(7, true);
    grid.SetColHidden(8, true);
    EXPECT_TRUE(grid.ColHidden(7));
    EXPECT_FALSE(grid.ColHidden(6));
    grid.SetColFormat(3, QStringLiteral("#,##0"));
    grid.SetText(1, 3, QStringLiteral("1500"));
    EXPECT_EQ(grid.Text(1, 3), QStringLiteral("1500"));  // the text itself is unchanged
    EXPECT_EQ(grid.ColFormat(3), QStringLiteral("#,##0"));
    // The view's model leaves out the fixed row and column, so its index (0, 2) is grid cell (1,
    // 3), displayed with the format as "1,500".
    const QAbstractItemModel* shown = grid.findChild<QTableView*>()->model();
    EXPECT_EQ(shown->data(shown->index(0, 2)).toString(), QStringLiteral("1,500"));  // cell (1, 3) as shown
    grid.SetColComboList(1, QStringLiteral("|未|当選|落選"));
    EXPECT_EQ(grid.ColComboList(1), QStringLiteral("|未|当選|落選"));
    // -1 hides every row; row 0 is then shown again on its own.
    grid.SetRowHidden(-1, true);
    grid.SetRowHidden(0, false);
    EXPECT_TRUE(grid.RowHidden(3));
    EXPECT_FALSE(grid.RowHidden(0));
    grid.SetRowHidden(-1, false);
    EXPECT_FALSE(grid.RowHidden(3));
}

TEST(FlexGrid, FixedRowStaysInViewWhileScrolling) {
    FlexGrid grid;
    grid.SetRows(200);
    grid.SetCols(3);
    grid.SetRowHeight(-1, 300);
    for (int r = 1; r < 200; ++r) grid.SetText(r, 1, QString::number(r));
    // 200 pixels of 300-twips rows, so row 120 is far below the first screen.
    grid.resize(300, 200);
    grid.show();
    Settle();
    EXPECT_EQ(grid.TopRow(), 1);
    grid.SetTopRow(120);
    Settle();
    EXPECT_EQ(grid.TopRow(), 120);
    EXPECT_EQ(grid.CellRect(0, 1).top(), 0);  // the fixed row is still at the top
    // Row 120 sits directly under the fixed row.
    EXPECT_EQ(grid.CellRect(120, 1).top(), grid.CellRect(0, 1).height());
    EXPECT_EQ(grid.RowAt(QPoint(Px(1500), 2)), 0);
    EXPECT_EQ(grid.RowAt(QPoint(Px(1500), grid.CellRect(0, 1).height() + 2)), 120);
    grid.SetTopRow(0);  // the fixed row cannot scroll: the first data row comes to the top
    Settle();
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST(FlexGrid, LastColumnStretchesAndRowsFitTheirTexts) {
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetColWidth(0, 400);
    grid.SetColWidth(1, 1200);
    grid.SetColWidth(2, 50);
    grid.resize(400, 300);
    grid.show();
    Settle();
    grid.SetExtendLastCol(true);
    Settle();
    const QRect last = grid.CellRect(1, 2);
    EXPECT_GT(last.width(), Px(50));
    // The last column reaches the client's right edge; the frame's width is taken on both sides,
    // hence 2 × origin.x.
    EXPECT_EQ(last.right() + 1, grid.width() - 2 * grid.ClientOrigin().x());
    grid.SetWordWrap(true);
    grid.SetText(1, 2, QString(200, u'あ'));
    grid.SetText(2, 2, QStringLiteral("短い"));
    // Rows 1 to 2 are fitted with 350 twips as the least height, as the check on row 2 shows; the
    // 200-character text wraps to many lines.
    grid.AutoSizeRows(1, 2, 350);
    EXPECT_GT(grid.RowHeight(1), grid.RowHeight(2) * 3);
    EXPECT_GE(grid.RowHeight(2), 350);
    // Fitting does not block a later explicit height.
    grid.SetRowHeight(0, 350);
    EXPECT_EQ(grid.RowHeight(0), 350);

    grid.SetText(0, 1, QStringLiteral("応募者"));
    grid.SetText(1, 1, QStringLiteral("とても長い応募者の名前です"));
    const double before = grid.ColWidth(1);
    // Column 1 widens to fit its long name.
    grid.AutoSizeCols(1, 1, 50);
    EXPECT_GT(grid.ColWidth(1), before);
    grid.SetText(1, 1, QString());
    // Only the short header is left, so the fitted width falls below the 1200 twips set before.
    grid.AutoSizeCols(1, 1, 50);
    EXPECT_LT(grid.ColWidth(1), before);  // the header alone is narrower
}

TEST(FlexGrid, MergesEqualNeighboursInChosenColumns) {
    FlexGrid grid;
    grid.SetRows(7);
    grid.SetCols(3);
    const char* presents[] = {"文具", "文具", "文具", "現金", "旅行・宿泊", "旅行・宿泊"};
    for (int r = 1; r <= 6; ++r) {
        grid.SetText(r, 1, QString::fromUtf8(presents[r - 1]));
        grid.SetText(r, 2, QStringLiteral("t%1").arg(r));
    }
    // SetMergeCol alone merges nothing until a MergeCells mode is set.
    grid.SetMergeCol(1, true);
    grid.UpdateMerges();
    EXPECT_EQ(grid.MergedRowSpan(1, 1), 1);  // merging is off until MergeCells is set
    grid.SetMergeCells(FlexMerge::Free);
    grid.UpdateMerges();
    // The span is counted on the first row of a run: three "文具" give 3, covered rows give 0, the
    // single "現金" 1, the two "旅行・宿泊" 2; column 2's texts all differ.
    EXPECT_EQ(grid.MergedRowSpan(1, 1), 3);
    EXPECT_EQ(grid.MergedRowSpan(2, 1), 0);
    EXPECT_EQ(grid.MergedRowSpan(4, 1), 1);
    EXPECT_EQ(grid.MergedRowSpan(5, 1), 2);
    EXPECT_EQ(grid.MergedRowSpan(1, 2), 1);
    // A changed text and a hidden row are taken into account on the next turn of the event loop.
    grid.SetText(2, 1, QStringLiteral("現金"));
    grid.SetRowHidden(3, true);
    Settle();
    EXPECT_EQ(grid.MergedRowSpan(1, 1), 1);
    EXPECT_EQ(grid.MergedRowSpan(2, 1), 3);  // "現金" rows 2 and 4 merge over the hidden row 3
    // Turning the column off also takes effect after the event loop runs.
    grid.SetMergeCol(1, false);
    Settle();
    EXPECT_EQ(grid.MergedRowSpan(2, 1), 1);
}

TEST(FlexGrid, CurrentCellAndItsChangeEvent) {
    FlexGrid grid;
    grid.SetRows(5);
    grid.SetCols(4);
    QSignalSpy changes(&grid, &FlexGrid::rowColChange);
    grid.SetRow(3);
    grid.SetCol(2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    // Each real change emits once: two calls, two signals.
    EXPECT_EQ(changes.count(), 2);
    grid.SetRow(3);  // no change, no event
    EXPECT_EQ(changes.count(), 2);
    grid.SetCol(0);  // a program may make a fixed column current (the header sort does)
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(changes.count(), 3);
    // Row 3 no longer exists, so the current row goes back to 1.
    grid.SetRows(2);  // the current row went away: back to the first data row
    EXPECT_EQ(grid.Row(), 1);
}

TEST(FlexGrid, PaintsCellColoursFixedCellsAndTheAreaBeyond) {
    FlexGrid grid;
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetColWidth(-1, 900);
    grid.SetRowHeight(-1, 450);
    // Three colours: fixed cells, data cells and the area beyond the last cell.
    grid.SetBackColorFixed(QColor(165, 34, 50));
    grid.SetBackColorBkg(QColor(122, 106, 85));
    grid.SetBackColor(QColor(255, 255, 255));
    grid.SetCellBackColor(2, 2, 2, 2, QColor(255, 255, 0));
    // No focus rectangle and no highlight, so the current cell (1, 1) paints in the plain back
    // colour.
    grid.SetFocusRect(FlexFocusRect::None);
    grid.SetHighLight(FlexHighLight::Never);
    grid.resize(400, 300);
    grid.show();
    Settle();
    const QImage image = grid.grab().toImage();
    const QPoint origin = grid.ClientOrigin();
    auto colourAt = [&](int row, int col) {
        // Samples 4 pixels in from the cell's top-left, clear of grid lines, in widget
        // coordinates.
        return QColor(image.pixel(grid.CellRect(row, col).topLeft() + origin + QPoint(4, 4)));
    };
    EXPECT_EQ(colourAt(0, 0), QColor(165, 34, 50));
    EXPECT_EQ(colourAt(0, 1), QColor(165, 34, 50));
    EXPECT_EQ(colourAt(1, 0), QColor(165, 34, 50));
    EXPECT_EQ(colourAt(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(colourAt(2, 2), QColor(255, 255, 0));
    // A point past the last row and column shows BackColorBkg.
    EXPECT_EQ(QColor(image.pixel(origin + QPoint(380, 250))), QColor(122, 106, 85));
}

}  // namespace
}  // namespace tavelin
