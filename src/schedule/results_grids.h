// The results editor's grids: every entry with every field, the entry list and the field editor.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace tavelin {

struct CopiedEntry;

// Loads every entry of the entry file into the results editor's grids, marks the list row
// ReselectEntryRow and shows that entry in the field editor. A file that cannot be read is
// reported here.
void LoadResultsGrids();

// The full-grid row of the entry the results editor marks and shows after each load; it
// outlives reloads and is clamped to the rows there are.
extern std::int16_t ReselectEntryRow;

// The three layouts, in the order a load runs them.
void SetupResultsFullGrid();
void SetupResultsListGrid();
void SetupResultsDetailGrid();

// Fills the field editor's values from full-grid row `row`, first lowered to the last row;
// row 0 empties them.
void ShowResultDetail(std::int16_t& row);

// Rebuilds the three grids from the entry file without marking a row (the first part of a load).
void FillResultsGrids();
// Marks list row ReselectEntryRow (clamped to 1 .. the last row) and shows its entry.
void ShowReselectedEntry();

// The full-grid row that holds entry record `n`, or 0 when none does.
int FullGridRowOfRecord(int n);

// Field `field` (1 to 44) of `record` as the grids show it; `position` is the record's place in
// the entry file, shown as field 43.
QString ResultFieldText(const CopiedEntry& entry, int field, int position);

// The light cyan of the chosen entry's list row.
inline const QColor kEntryMark{0, 255, 255};

}  // namespace tavelin
