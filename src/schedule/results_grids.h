// The results editor's grids: every entry with every field, the entry list and the field editor.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace tavelin {

struct CopiedEntry;

// Loads every entry of the entry file into the results editor's grids, marks the list row
// ReselectEntryRow and shows that entry in the field editor. A file that cannot be read is
// reported here.
void LoadResultsGrids();

// The full-grid row of the entry the results editor marks and shows after each load; it
// outlives reloads and is clamped to the rows there are.
extern std::int16_t ReselectEntryRow;

// The order of the full grid's rows: the entries by the name of their saved message side,
// descending and without regard to case, entries of equal names in file order. Kept with the
// grid, so that a change of one entry moves only its own row.
struct FullGridOrder {
    std::vector<std::string> keys;  // per entry, in file order: the sort key of its field 39
    std::vector<int> rowOf;         // per entry: its full-grid row
    std::vector<int> entryAt;       // per full-grid row - 1: the entry number it shows
};

// The three layouts, in the order a load runs them.
void SetupResultsFullGrid();
void SetupResultsListGrid();
void SetupResultsDetailGrid();

// Fills the field editor's values from full-grid row `row`, first lowered to the last row;
// row 0 empties them.
void ShowResultDetail(std::int16_t& row);
// Gives field-editor row `row` the height it is laid out with, or just what its wrapped value
// needs to show whole when that is more.
void FitResultDetailRow(int row);

// Brings the three grids to what a build afresh from the entry file shows, without marking a
// row (the first part of a load). When they showed the entries before a few of them were
// rewritten, appended or removed, only the rows those touch are written again.
void FillResultsGrids();
// Marks list row ReselectEntryRow (clamped to 1 .. the last row) and shows its entry.
void ShowReselectedEntry();

// The full-grid row that holds entry record `n`, or 0 when none does.
int FullGridRowOfRecord(int n);

// Field `field` (1 to 44) of `entry` as the grids show it; `position` is the entry's place in
// the entry file, shown as field 43.
QString ResultFieldText(const CopiedEntry& entry, int field, int position);

// The light cyan of the chosen entry's list row.
inline const QColor kEntryMark{0, 255, 255};

}  // namespace tavelin
