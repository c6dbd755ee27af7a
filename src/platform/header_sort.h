// The header sort of a list grid: a left press on the header
// row sorts the data rows by the pressed column, numbers as numbers and other texts as texts.
// The direction is one value per grid that starts unset, becomes descending before the first
// press and is reversed by every press on any column, so the first press sorts ascending.
// "▲" (ascending) or "▼" (descending) goes into the top-left header cell; the grid is hidden
// while it sorts and, when it has more than 10 rows, scrolled back to its first data row.
#pragma once

#include <functional>

namespace tavelin {

class FlexGrid;

class HeaderSort {
public:
    // 0 unset, 1 ascending, -1 descending: the direction of the last sort (the screens'
    // ScheduleSortOrder, EntryListSortOrder and the template editor's sort direction).
    int Direction() const { return direction_; }
    void SetDirection(int direction) { direction_ = direction; }

    // The reaction to a mouse-down on `grid` with `button` (1 left): nothing unless the cell under
    // the pointer and the current cell are all 0 or more; an unset direction becomes descending;
    // a left press on row 0 then sorts by the pressed column (SortBy). True when it sorted.
    // `beforeSort` runs after the grid is hidden and the direction reversed, just before the
    // rows move (the results editor lets pending window messages be handled there).
    bool OnMouseDown(FlexGrid& grid, int button, const std::function<void()>& beforeSort = {});

    // Hides the grid, makes `column` the current column, reverses the direction, sorts the data
    // rows by `column` in generic order (ascending at 1, descending at -1), writes "▲" or "▼"
    // into cell (0, 0), scrolls to the first data row when the grid has more than 10 rows
    // (header included) and shows the grid again when it was shown.
    void SortBy(FlexGrid& grid, int column, const std::function<void()>& beforeSort = {});

private:
    int direction_ = 0;
};

}  // namespace tavelin
