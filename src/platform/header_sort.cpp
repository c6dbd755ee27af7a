/*
 * Sorts a grid's data rows when its header row is pressed, flipping one stored direction on each
 * sort and marking it in the top-left cell. The grid is hidden around the sort, and focus is given
 * back afterwards.
 */
#include "platform/header_sort.h"

#include "platform/flex_grid.h"

namespace tavelin {

bool HeaderSort::OnMouseDown(FlexGrid& grid, int button, const std::function<void()>& beforeSort) {
    if (grid.MouseRow() < 0 || grid.MouseCol() < 0 || grid.Row() < 0 || grid.Col() < 0) return false;
    if (direction_ == 0) direction_ = -1;
    if (button != 1 || grid.MouseRow() != 0) return false;
    SortBy(grid, grid.MouseCol(), beforeSort);
    return true;
}

void HeaderSort::SortBy(FlexGrid& grid, int column, const std::function<void()>& beforeSort) {
    const bool wasShown = !grid.isHidden();
    // Focus is read before the grid is hidden, since hiding can move focus elsewhere.
    const bool hadFocus = grid.isAncestorOf(grid.focusWidget()) && grid.focusWidget() &&
                          grid.focusWidget()->hasFocus();
    grid.setVisible(false);
    grid.SetCol(column);
    // From unset, -1 is reversed to 1, so a first sort goes ascending.
    if (direction_ == 0) direction_ = -1;
    direction_ = -direction_;
    if (beforeSort) beforeSort();
    const int firstRow = grid.FixedRows();
    if (direction_ == 1) {
        grid.Sort(FlexSort::GenericAscending, column);
        grid.SetText(0, 0, QStringLiteral("▲"));
    } else {
        grid.Sort(FlexSort::GenericDescending, column);
        grid.SetText(0, 0, QStringLiteral("▼"));
    }
    if (grid.Rows() > 10) grid.SetTopRow(firstRow);
    if (wasShown) {
        grid.setVisible(true);
        if (hadFocus) grid.setFocus();
    }
}

}  // namespace tavelin
