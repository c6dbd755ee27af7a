/*
 * Recolours and resets a FlexGrid's cells: the header row and column 0 become white on deep red,
 * and every cell's font flags are turned off.
 */
#include "message_side/grid_looks.h"

#include "platform/flex_grid.h"

namespace tavelin {

void PaintHeaderCells(FlexGrid* grid) {
    const QColor back(165, 34, 50);
    const QColor text(255, 255, 255);
    const int lastRow = grid->Rows() - 1;
    const int lastCol = grid->Cols() - 1;
    grid->SetCellBackColor(0, 0, 0, lastCol, back);
    grid->SetCellForeColor(0, 0, 0, lastCol, text);
    // Column 0 from the header down to the last row; cell (0,0) gets the same colours twice.
    grid->SetCellBackColor(0, 0, lastRow, 0, back);
    grid->SetCellForeColor(0, 0, lastRow, 0, text);
}

void PlainCellFonts(FlexGrid* grid) {
    const int lastRow = grid->Rows() - 1;
    const int lastCol = grid->Cols() - 1;
    grid->SetCellFontStrikethrough(0, 0, lastRow, lastCol, false);
    grid->SetCellFontUnderline(0, 0, lastRow, lastCol, false);
    grid->SetCellFontBold(0, 0, lastRow, lastCol, false);
    grid->SetCellFontItalic(0, 0, lastRow, lastCol, false);
}

}  // namespace tavelin
