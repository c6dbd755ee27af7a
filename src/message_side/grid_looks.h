// Looks shared by the message side's grids.
#pragma once

#include <QColor>

namespace tavelin {

class FlexGrid;

// The row highlight of the message side's grids and the white of the rows around it.
inline const QColor kRowHighlight(0, 255, 255);
inline const QColor kRowPlain(255, 255, 255);

// The header row and the number column in the program's deep red with white text.
void PaintHeaderCells(FlexGrid* grid);

// Every cell without strike-through, underline, bold or italic.
void PlainCellFonts(FlexGrid* grid);

}  // namespace tavelin
