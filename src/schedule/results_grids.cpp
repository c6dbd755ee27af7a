#include "schedule/results_grids.h"

namespace tavelin {

// Not built yet: the grids stay empty.
void LoadResultsGrids() {}

}  // namespace tavelin
