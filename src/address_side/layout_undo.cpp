#include "address_side/layout_undo.h"

namespace tavelin {

// Not built yet: takes no snapshot.
void SaveLayoutSnapshot() {}

}  // namespace tavelin
