// The pop-up lists over a template grid and the row filter a choice in them applies.
#pragma once

#include <QStringList>
#include <functional>

class QListWidget;

namespace tavelin {

class FlexGrid;

// Fills a pop-up list with its fixed items, then each of `texts` once, in their order, and
// shows it above the grid.
void FillPopUpList(QListWidget* list, const QStringList& fixed, const QStringList& texts);

// Shows the header and the rows that `shown` accepts and hides the others; the grid is hidden
// meanwhile so it repaints once.
void ShowOnlyRows(FlexGrid* grid, const std::function<bool(int row)>& shown);

}  // namespace tavelin
