// The results editor's grids: every entry with every field, the entry list and the field editor.
#pragma once

namespace tavelin {

// Loads every entry of the entry file into the results editor's grids.
void LoadResultsGrids();

}  // namespace tavelin
